# Writes OUTPUT, a C++ file that defines quillby::cli::servePage over the files given in PAGES
# (a ;-list of paths), each as a raw string literal: `cmake -DOUTPUT=... -DPAGES=... -P`.
set(body "")
foreach(page IN LISTS PAGES)
  get_filename_component(name "${page}" NAME)
  get_filename_component(extension "${page}" LAST_EXT)
  if(extension STREQUAL ".html")
    set(type "text/html; charset=utf-8")
  elseif(extension STREQUAL ".js")
    set(type "text/javascript; charset=utf-8")
  elseif(extension STREQUAL ".css")
    set(type "text/css; charset=utf-8")
  else()
    message(FATAL_ERROR "${page}: no content type known for ${extension}")
  endif()
  file(READ "${page}" text)
  if(text MATCHES "\\)quillbypage\"")
    message(FATAL_ERROR "${page} holds the literal's delimiter")
  endif()
  string(APPEND body "    {\"${name}\", \"${type}\", R\"quillbypage(${text})quillbypage\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by cmake/EmbedPages.cmake from src/cli/page/: edit those files.
#include \"cli/ServePages.h\"

namespace quillby::cli {

namespace {

constexpr ServePage kServePages[] = {
${body}};

} // namespace

const ServePage* servePage(std::string_view name) {
    for (const ServePage& page : kServePages) {
        if (page.name == name) {
            return &page;
        }
    }
    return nullptr;
}

} // namespace quillby::cli
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
