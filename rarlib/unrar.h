/* The archive library's interface: five entry points with C linkage and
 * byte-packed structures, laid out as the public UnRAR library interface lays
 * them out, so that either library can be loaded by file name at run time. */
#ifndef BRIKAVO_UNRAR_H
#define BRIKAVO_UNRAR_H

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
    ERAR_BAD_PASSWORD = 24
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

/* Pointer types for loading the entry points by name. */
typedef void* (*RAROpenArchiveFn)(struct RAROpenArchiveData*);
typedef int (*RARCloseArchiveFn)(void*);
typedef int (*RARReadHeaderFn)(void*, struct RARHeaderData*);
typedef int (*RARProcessFileFn)(void*, int, char*, char*);
typedef void (*RARSetPasswordFn)(void*, char*);

#ifdef __cplusplus
}
#endif

#endif
