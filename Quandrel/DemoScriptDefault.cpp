// The demo script that the program installs as "Demo.txt" when the data folder has
// none: six positions, long and short, in stocks and futures, that move toward
// their targets and stops over two minutes and then start again.
#include "Quandrel/DemoScript.h"

const char kDefaultDemoScript[] =
    "; Quandrel demo script: one command line per second once INIT is passed.\r\n"
    "; ADD:Sym=...,Dir=L|S,Entry=price[+|-offset],Size=$amount|count,Target=%p|price,"
    "Stop=%p|price,Desc=text,Demo=t/level&t/level...\r\n"
    "; A way point t/level: at t (100 = the whole demo of 120 seconds) the price stands at level\r\n"
    "; percent of the position's range (100 the farther of target and stop, 0 the entry).\r\n"
    "ADD:Sym=AAPL,Dir=L,Entry=190.00+%0.4,Size=$20000,Target=%6,Stop=%3,Desc=Apple,"
    "Demo=20/30&45/70&60/100&80/45\r\n"
    "ADD:Sym=MSFT,Dir=L,Entry=410.00-%0.5,Size=$25000,Target=%4,Stop=%4,Desc=Microsoft,"
    "Demo=25/-40&50/-100&75/-30\r\n"
    "ADD:Sym=TSLA,Dir=S,Entry=240.00,Size=$15000,Target=%8,Stop=%4,Desc=Tesla,"
    "Demo=30/50&55/100&80/20\r\n"
    "ADD:Sym=ESZ5,Dir=L,Entry=5400.00+2.5,Size=2,Target=%1.5,Stop=%1,Desc=E-mini_SP500_Dec,"
    "Demo=15/-40&35/30&65/90&85/50\r\n"
    "ADD:Sym=CLZ5,Dir=S,Entry=78.40,Size=3,Target=%3,Stop=%2,Desc=Crude_Oil_Dec,"
    "Demo=30/-50&50/-66&70/10&90/60\r\n"
    "ADD:Sym=GCZ5,Dir=L,Entry=2350.00-%0.2,Size=1,Target=%2,Stop=%2,Desc=Gold_Dec,"
    "Demo=40/60&70/-30&90/20\r\n"
    "MSG:Welcome to the Quandrel demo!\\n\\nSix positions - long and short - in stocks and "
    "futures.\\nEach row places the current price on a bar between stop and target and shows "
    "the profit in percent and in money.\\n\\nOver the next two minutes the prices move toward "
    "their targets and stops: some reach them and some turn back.\\nThe Play button pauses the "
    "demo and goes on with it.\r\n"
    "DEMO\r\n"
    "INIT\r\n";
