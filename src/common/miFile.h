// Reading lines and keyed values from files, and working on the text of file names.
#pragma once

#include <cstdio>

#include "common/miEStr.h"

// Reads a host file byte by byte, from wherever the file stands.
struct miLineSource {
  static constexpr int32_t kBufferSize = 4096;

  ZSFile file;
  int32_t position;  // Of the next byte in the file.
  char buffer[kBufferSize] = {};
  int32_t valid = kBufferSize;
  int32_t index = kBufferSize;
  ZSBool end = false;        // A read has come short or failed.
  ZSBool uncounted = false;  // A byte lies beyond the largest position.
};

// Both answer `EOF` when nothing more can be read, and never raise. `miZSFileGetc` also answers it
// for a byte whose position would pass the largest `int32_t`, and marks the source `uncounted`.
int32_t miZSFileGetc(miLineSource* source);
int32_t miZSFileReadBlock(miLineSource* source);  // Refills the buffer and answers the count.

// Reads the first line at or after `position` that is not empty, without its end. Answers the
// position to go on from, or `EOF` when there is no such line, the file fails, or the line ends
// beyond the largest position.
int32_t ZSFileGetLine(ZSFile file, EStr line, int32_t position);

// Finds `key` and copies what follows it, up to `endMarker` but at most `max` bytes, into `out`,
// which has room for `max` + 1. White space may interrupt both. False when the stream ends first.
ZSBool miFfind(FILE* stream, const char* key, const char* endMarker, char* out, int16_t max);

// Whether the names in a slash-separated path are 8.3 names.
ZSBool miIsValidDOSChar(char character);
ZSBool miIsValidDOSPath(const char* path);    // An absolute path, perhaps with a drive.
ZSBool miIsValidDOSDIPath(const char* path);  // A relative path.

// Cuts `path` into its parts in place. A directory or extension that it lacks is null.
void miFNBreak(char* path, char** directory, char** name, char** extension);
// Writes `path` with those parts replaced that are not null. `out` must have the room.
void miFNDerive(const char* path, const char* directory, const char* name, const char* extension,
                char* out);

// Leaves `text` empty when the file system has no text for the path.
void miZSPathNameToString(ZSPathName path, ZSFileSys fileSystem, EStr text);
