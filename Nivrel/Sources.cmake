# The Core and Platform sources that the Nivrel library builds into itself: text,
# line lists, fields, settings, file utilities, the symbol check, the quote and
# multiplier files, and the platform services they stand on. Nivrel/ defines its
# own LogTrace and LogHook, so Core/Log.cpp and Core/LogWriter.cpp are not among
# them; it has no window, so Nivrel/NoClipboard.cpp stands in for
# Platform/Clipboard.cpp.
set(NIVREL_CORE_SOURCES
    ${CMAKE_SOURCE_DIR}/Core/Fields.cpp
    ${CMAKE_SOURCE_DIR}/Core/FileUtil.cpp
    ${CMAKE_SOURCE_DIR}/Core/Multiplier.cpp
    ${CMAKE_SOURCE_DIR}/Core/PtrArray.cpp
    ${CMAKE_SOURCE_DIR}/Core/QuoteFile.cpp
    ${CMAKE_SOURCE_DIR}/Core/Settings.cpp
    ${CMAKE_SOURCE_DIR}/Core/StringTable.cpp
    ${CMAKE_SOURCE_DIR}/Core/SymbolCheck.cpp
    ${CMAKE_SOURCE_DIR}/Core/SysHelpers.cpp
    ${CMAKE_SOURCE_DIR}/Core/Txt.cpp
    ${CMAKE_SOURCE_DIR}/Core/TxtArray.cpp
    ${CMAKE_SOURCE_DIR}/Core/TxtFiles.cpp
    ${CMAKE_SOURCE_DIR}/Core/LineReader.cpp
)
set(NIVREL_PLATFORM_SOURCES
    ${CMAKE_SOURCE_DIR}/Platform/Clock.cpp
    ${CMAKE_SOURCE_DIR}/Platform/DrivePath.cpp
    ${CMAKE_SOURCE_DIR}/Platform/FileSystem.cpp
    ${CMAKE_SOURCE_DIR}/Platform/HostName.cpp
    ${CMAKE_SOURCE_DIR}/Platform/LogFile.cpp
    ${CMAKE_SOURCE_DIR}/Platform/Object.cpp
    ${CMAKE_SOURCE_DIR}/Platform/Profile.cpp
    ${CMAKE_SOURCE_DIR}/Platform/ProgramPath.cpp
    ${CMAKE_SOURCE_DIR}/Platform/SysError.cpp
    ${CMAKE_SOURCE_DIR}/Platform/TaskAlloc.cpp
)

# The standard library's template code is built with default visibility whatever
# the compile flags say; the version script keeps everything but the exports local.
set(NIVREL_LINK_LIBRARIES "-Wl,--version-script=${CMAKE_SOURCE_DIR}/Nivrel/Exports.map")
