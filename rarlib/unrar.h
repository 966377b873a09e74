/* The archive library's interface: five entry points with C linkage and
 * byte-packed structures, laid out as the public UnRAR library interface lays
 * them out, so that either library can be loaded by file name at run time. */
#ifndef BRIKAVO_UNRAR_H
#define BRIKAVO_UNRAR_H

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    ERAR_SUCCESS = 0,
    ERAR_END_ARCHIVE = 10,
    ERAR_NO_MEMORY = 11,
    ERAR_BAD_DATA = 12,
    ERAR_BAD_ARCHIVE = 13,
    ERAR_UNKNOWN_FORMAT = 14,
    ERAR_EOPEN = 15,
    ERAR_ECREATE = 16,
    ERAR_ECLOSE = 17,
    ERAR_EREAD = 18,
    ERAR_EWRITE = 19,
    ERAR_SMALL_BUF = 20,
    ERAR_UNKNOWN = 21,
    ERAR_MISSING_PASSWORD = 22,
    ERAR_EREFERENCE = 23,
    ERAR_BAD_PASSWORD = 24,
    /* This library's own codes (see BrikavoRarOpenArchive). */
    ERAR_KDF_LIMIT = 30, /* more key-derivation rounds, or distinct derivations, than allowed */
    ERAR_SIZE_LIMIT = 31 /* the archive file is larger than allowed */
};

enum { RAR_OM_LIST = 0, RAR_OM_EXTRACT = 1 };
enum { RAR_SKIP = 0, RAR_TEST = 1, RAR_EXTRACT = 2 };
enum { RHDF_ENCRYPTED = 0x04, RHDF_DIRECTORY = 0x20 };

#pragma pack(push, 1)

struct RARHeaderData {
    char ArcName[260];
    char FileName[260];
    unsigned int Flags;
    unsigned int PackSize;
    unsigned int UnpSize;
    unsigned int HostOS;
    unsigned int FileCRC;
    unsigned int FileTime;
    unsigned int UnpVer;
    unsigned int Method;
    unsigned int FileAttr;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
};

/* The extended header: 64-bit sizes in two halves, times as Windows
 * FILETIME (100 ns since 1601) in two halves, the BLAKE2sp digest. */
struct RARHeaderDataEx {
    char ArcName[1024];
    wchar_t ArcNameW[1024];
    char FileName[1024];
    wchar_t FileNameW[1024];
    unsigned int Flags;
    unsigned int PackSize;
    unsigned int PackSizeHigh;
    unsigned int UnpSize;
    unsigned int UnpSizeHigh;
    unsigned int HostOS;
    unsigned int FileCRC;
    unsigned int FileTime;
    unsigned int UnpVer;
    unsigned int Method;
    unsigned int FileAttr;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
    unsigned int DictSize;
    unsigned int HashType;
    char Hash[32];
    unsigned int RedirType;
    wchar_t* RedirName;
    unsigned int RedirNameSize;
    unsigned int DirTarget;
    unsigned int MtimeLow;
    unsigned int MtimeHigh;
    unsigned int CtimeLow;
    unsigned int CtimeHigh;
    unsigned int AtimeLow;
    unsigned int AtimeHigh;
    unsigned int Reserved[988];
};

enum { RAR_HASH_NONE = 0, RAR_HASH_CRC32 = 1, RAR_HASH_BLAKE2 = 2 };

struct RAROpenArchiveData {
    char* ArcName;
    unsigned int OpenMode;
    unsigned int OpenResult;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
};

#pragma pack(pop)

void* RAROpenArchive(struct RAROpenArchiveData* archiveData);
int RARCloseArchive(void* handle);
int RARReadHeader(void* handle, struct RARHeaderData* headerData);
int RARProcessFile(void* handle, int operation, char* destPath, char* destName);
void RARSetPassword(void* handle, char* password);
int RARReadHeaderEx(void* handle, struct RARHeaderDataEx* headerData);

/* This library's own additions: other libraries of this interface lack them,
 * so callers look them up by name and go on without them. */

/* What one archive may cost, against hostile archives. */
struct BrikavoRarLimits {
    unsigned int MaxKdfCount; /* log2 of the most key-derivation rounds a member or the headers may ask
                                 for (default 20, at most 24); more: ERAR_KDF_LIMIT */
    unsigned int MaxDerivations; /* distinct key derivations (salts) one open archive may need
                                    (default 4); more: ERAR_KDF_LIMIT */
    unsigned long long MaxArchiveSize; /* bytes (default 128 MiB); a larger archive file is refused by
                                          RAROpenArchive with ERAR_SIZE_LIMIT, unread */
};
/* What one archive is opened with; the handle keeps it until it is closed. */
struct BrikavoRarOpenOptions {
    struct BrikavoRarLimits Limits;
    /* The file in which derived keys are kept between runs (null or empty:
     * none). A kept key is used only when it passes the archive's check
     * value; keys this archive needs derived are added to the file. */
    const char* KeyCacheFile;
};
/* Fills in the default limits (those RAROpenArchive applies). */
void BrikavoRarDefaultLimits(struct BrikavoRarLimits* limits);
/* RAROpenArchive with the archive's own limits and key file. Null options:
 * the default limits and no key file, as RAROpenArchive. */
void* BrikavoRarOpenArchive(
    struct RAROpenArchiveData* archiveData, const struct BrikavoRarOpenOptions* options);
/* Key derivations run by this process so far: keys are derived once per
 * password, salt and count and kept, so this counts the misses. */
unsigned long long BrikavoRarKeyDerivations(void);

/* Pointer types for loading the entry points by name. */
typedef void* (*RAROpenArchiveFn)(struct RAROpenArchiveData*);
typedef int (*RARCloseArchiveFn)(void*);
typedef int (*RARReadHeaderFn)(void*, struct RARHeaderData*);
typedef int (*RARProcessFileFn)(void*, int, char*, char*);
typedef void (*RARSetPasswordFn)(void*, char*);
typedef void* (*BrikavoRarOpenArchiveFn)(struct RAROpenArchiveData*, const struct BrikavoRarOpenOptions*);

#ifdef __cplusplus
}
#endif

#endif
