// The registry store: keys and string values with the Windows registry's key
// paths and value names, kept in one ini-style file. The file is
// $KVT_REGISTRY when that is set, else "$XDG_CONFIG_HOME/kvt/registry.ini".
//
// A key is one section of the file, named by its whole path (for example
// "HKEY_LOCAL_MACHINE\Software\KVT\Quandrel"); a value is one line of it. Key
// paths, value names and values are opaque texts: they are escaped on the way
// into the file, so no text can reach another section or line, or name a file.
// Key paths and value names compare without regard to ASCII case, as in the
// registry. Every change replaces the file atomically under the settings-file
// lock (Platform/Profile.h), so threads and processes never lose each other's
// values. The store holds secrets: every write keeps its folder at mode 0700 and
// the file at 0600 (a wider mode is narrowed).
#pragma once

#include <string>

namespace kvt {

// Path of the store file, as described above.
std::string RegistryFilePath();

// An open key. Not copyable; one object is used by one thread at a time (any
// number of objects may be open on the same key).
class CRegKey {
  public:
    enum EAccess { kRead, kAllAccess };

    CRegKey() = default;
    CRegKey(const CRegKey &) = delete;
    CRegKey &operator=(const CRegKey &) = delete;

    // Opens the existing key sKey with eAccess (a key open for reading cannot be
    // written). Result: 0; ENOENT when the key does not exist (or the store file
    // is missing); another errno code when the store cannot be read.
    int Open(const std::string &sKey, EAccess eAccess);
    // Opens sKey with full access, creating it with the class sClass when it does
    // not exist (the store file and its folder are made as needed). Result: 0, or
    // the errno code of the failed write; the key is then not open.
    int Create(const std::string &sKey, const std::string &sClass);
    // Forgets the open key; closing a closed key does nothing.
    void Close();
    bool IsOpen() const { return m_bOpen; }

    // The text of value sName (an empty name is the key's unnamed value) into
    // *pValue, in full. Result: 0; ENOENT when the value does not exist; EBADF
    // when no key is open.
    int QueryValue(const std::string &sName, std::string *pValue) const;
    // Sets value sName to sValue (any bytes but zero). Result: 0; EACCES when the
    // key was opened for reading; EBADF when no key is open; else the errno code
    // of the failed write (the store then keeps its old content).
    int SetValue(const std::string &sName, const std::string &sValue);
    // The class the key was created with; ENOENT when it has none.
    int QueryClass(std::string *pClass) const;

  private:
    bool m_bOpen = false;
    EAccess m_eAccess = kRead;
    std::string m_sFile;
    std::string m_sSection;
};

}  // namespace kvt
