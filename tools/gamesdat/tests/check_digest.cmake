# cmake -DFILE=PATH -DSHA256=DIGEST -P check_digest.cmake
# Fails unless the file's SHA-256 is DIGEST.
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "${FILE} does not exist: build it first")
endif()
file(SHA256 "${FILE}" actual)
if(NOT actual STREQUAL SHA256)
  message(FATAL_ERROR "${FILE} has the SHA-256 ${actual}, not the recorded ${SHA256}: "
                      "a game's rules changed")
endif()
