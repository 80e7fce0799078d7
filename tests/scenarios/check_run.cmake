# Runs one command and checks its exit status and what it printed (cmake -P). Arguments:
#   EXE      the program
#   ARGS     its arguments, separated by |
#   CODE     the exit status it must end with
#   EXPECT   texts (separated by |) its output must hold
#   CLEAN    a directory to remove before the run
#   TMP      a private temporary directory for the run, which must be empty again afterwards
#   EXISTS   files (separated by |) that must exist after the run
#   ENVS     NAME=VALUE settings (separated by |) for the run's environment
#   SIGNAL   INT or TERM: sent to the run two seconds after it starts
#   ABSENT   files (separated by |) that must not exist after the run
string(REPLACE "|" ";" args "${ARGS}")
if(CLEAN)
  file(REMOVE_RECURSE "${CLEAN}")
endif()
if(TMP)
  file(REMOVE_RECURSE "${TMP}")
  file(MAKE_DIRECTORY "${TMP}")
  set(ENV{TMPDIR} "${TMP}")
endif()

if(ENVS)
  string(REPLACE "|" ";" envs "${ENVS}")
  foreach(e IN LISTS envs)
    string(FIND "${e}" "=" eq)
    string(SUBSTRING "${e}" 0 ${eq} name)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${e}" ${from} -1 value)
    set(ENV{${name}} "${value}")
  endforeach()
endif()

set(launcher)
if(SIGNAL)
  # --preserve-status: the run's own exit status, whether or not it handled the signal.
  set(launcher timeout --preserve-status -s ${SIGNAL} 2)
endif()
execute_process(COMMAND ${launcher} "${EXE}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
message("${all}")

if(NOT "${rc}" STREQUAL "${CODE}")
  message(FATAL_ERROR "exit status ${rc}, wanted ${CODE}")
endif()
if(EXPECT)
  string(REPLACE "|" ";" expects "${EXPECT}")
  foreach(text IN LISTS expects)
    string(FIND "${all}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the output lacks: ${text}")
    endif()
  endforeach()
endif()
if(TMP)
  file(GLOB left "${TMP}/*")
  if(left)
    message(FATAL_ERROR "the run left behind: ${left}")
  endif()
endif()
if(EXISTS)
  string(REPLACE "|" ";" files "${EXISTS}")
  foreach(f IN LISTS files)
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "the run made no ${f}")
    endif()
  endforeach()
endif()
if(ABSENT)
  string(REPLACE "|" ";" files "${ABSENT}")
  foreach(f IN LISTS files)
    if(EXISTS "${f}")
      message(FATAL_ERROR "the run left ${f}")
    endif()
  endforeach()
endif()
