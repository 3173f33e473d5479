#pragma once

// What the two halves of FileIo.h share. FileIo.cpp holds what is the same on every system: the
// messages, the checks that ask no system, the steps of reading and of an atomic replace.
// FileIoPosix.cpp and FileIoWindows.cpp hold the calls of the system they are built for, declared
// below; each throws the program's Error, worded by fileMessage, when the system refuses.

#include "platform/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillby::fileio {

// Windows' words for the file errors users meet, on every system. They are spelled out rather
// than asked of the system, whose texts differ between Windows versions, languages and Wine.
inline constexpr const char* kFileNotFoundText = "The system cannot find the file specified.";
inline constexpr const char* kPathNotFoundText = "The system cannot find the path specified.";
inline constexpr const char* kAccessDeniedText = "Access is denied.";
inline constexpr const char* kDiskFullText = "There is not enough space on the disk.";
inline constexpr const char* kFileTooLargeText =
    "The file size exceeds the limit allowed and cannot be saved.";
inline constexpr const char* kWriteProtectedText = "The media is write protected.";

// Given by FileIo.cpp.

// "Cannot ACTION file "NAME". REASON", the form of every failed file operation.
std::string fileMessage(std::string_view action, const std::filesystem::path& path,
                        std::string_view reason);
// The error number a test made the next opening fail with (injectOpenFailure); nullopt normally.
std::optional<int> injectedOpenFailure();
// A name for a temporary file beside `target` that no other writer picks: the target's name, the
// process id and a random number.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

// Given by the system's half. A file stays open as the C runtime's descriptor.

unsigned long currentProcessId();
// True when the process that wrote a temporary file has ended (it cannot remove the file).
bool writerIsGone(unsigned long pid);

// Reads up to `count` bytes; 0 at the end of the file.
std::size_t readSome(int fd, char* buffer, std::size_t count, const std::filesystem::path& path);
// 0, or the C runtime's number of the error.
int closeFile(int fd);
void removeFile(const std::filesystem::path& path);

// The file an atomic write of `target` replaces.
std::filesystem::path fileToReplace(std::filesystem::path target);
// Refuses a target that is not a regular file or is read-only, where the system would replace
// it; the permission bits the new file takes over, if the system keeps any.
std::optional<unsigned> checkReplaceable(const std::filesystem::path& target);
// Creates a new temporary file beside `target` (its name in `temporary`), open for writing.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary,
                    std::optional<unsigned> permissions);
void writeAll(int fd, const char* bytes, std::size_t count, const std::filesystem::path& target);
// Writes over bytes already written, `offset` bytes from the file's start.
void writeAllAt(int fd, std::uint64_t offset, const char* bytes, std::size_t count,
                const std::filesystem::path& target);
// Waits until what was written is on the disk.
void syncFile(int fd, const std::filesystem::path& target);
// Asks the system to start putting what is written so far on the disk, without waiting, so that
// the sync at the end of a large file has less left to do. Nothing where there is no such call.
void startWriteback(int fd);
// Puts the closed temporary file in place of the target, durably.
void replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target);

} // namespace quillby::fileio
