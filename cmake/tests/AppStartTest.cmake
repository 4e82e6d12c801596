# Starts the kerav executable in a fresh home until the app's window has
# painted, with the loader telling what it loads: before the start window's
# first frame nothing loads that a bare Qt widgets program does not: no
# module (the app module loads after that frame), no network with its
# Kerberos and proxy libraries, no secret store, SQLite or AMR codec; and the
# app's window paints, with the app module in, still without the libraries
# that only a later step needs (the network with its Kerberos and proxy
# libraries, the voice codec, the secret store, SQLite with the database)
# and without the features module, which loads once it has painted and
# finds the app module's statics, not copies of its own.
# Then the same start on X (under xvfb-run, where it is installed): nothing
# of the OpenGL drivers (Qt's GL integration, Mesa's DRI drivers with LLVM)
# loads before the app's window has painted; only a web view needs them.
#   cmake -DAPP=kerav -DNM=nm -DWORK=dir -P AppStartTest.cmake

# Fails when the loader's output says it loaded a file matching `pattern`
# (and not `except`, when given).
function(refuse_loaded output pattern except when)
  string(REGEX MATCHALL "file=[^ ]+" loaded "${output}")
  set(refused)
  foreach(file ${loaded})
    if(file MATCHES "${pattern}" AND (except STREQUAL "" OR NOT file MATCHES "${except}"))
      list(APPEND refused ${file})
    endif()
  endforeach()
  if(refused)
    list(REMOVE_DUPLICATES refused)
    message(FATAL_ERROR "loaded ${when}: ${refused}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(CHMOD ${WORK} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files LD_BIND_NOW=1 QT_QPA_PLATFORM=offscreen HOME=${WORK}
    XDG_RUNTIME_DIR=${WORK} KERAV_HOME=${WORK}/kerav
    ${APP} --config app/exitAfterFirstPaint=true
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}:\n${err}")
endif()
string(FIND "${err}" "\nfirst paint: " painted)
string(FIND "${err}" "\napp window paint: " windowPainted)
if(painted EQUAL -1 OR windowPainted EQUAL -1)
  message(FATAL_ERROR "the start window or the app's window did not paint:\n${err}")
endif()
string(SUBSTRING "${err}" 0 ${painted} before)
math(EXPR betweenLength "${windowPainted} - ${painted}")
string(SUBSTRING "${err}" ${painted} ${betweenLength} between)
refuse_loaded("${before}" "Qt6Network|keychain|sqlite|amr|resolv|gssapi|krb5|libproxy|/modules/" ""
  "before the first frame")
string(SUBSTRING "${err}" 0 ${windowPainted} beforeWindow)
if(NOT beforeWindow MATCHES "file=[^ ]*/kerav_app.so")
  message(FATAL_ERROR "the app module was not loaded before the app's window painted:\n${err}")
endif()
refuse_loaded("${between}" "Qt6Network|gssapi|krb5|libproxy|kerav_network|amr|keychain|libsecret|sqlite|kerav_features" ""
  "before the app's window painted")
# The features' screens come in their own module once the app's window has
# painted (the app quits when its launch is done).
# Loaded means set up and its entry called: every symbol it needs is bound
# as it loads (LD_BIND_NOW), so one missing fails the load here rather than
# a call later, and an app that runs on without it says so.
string(SUBSTRING "${err}" ${windowPainted} -1 afterWindow)
if(NOT afterWindow MATCHES "file=[^ ]*/kerav_features\\.so [^\n]*generating link map"
    OR NOT afterWindow MATCHES "calling init: [^\n]*/kerav_features\\.so"
    OR err MATCHES "the features module did not load")
  message(FATAL_ERROR "the features module was not loaded after the app's window painted:\n${err}")
endif()

# The features module is built on the app module: whatever the app module
# holds (a static, a guard, a type's info), the features module's references
# find the app module's, never a copy of their own, or each would keep a
# state of its own. The loader tells every binding it makes.
string(REGEX MATCH "file=([^ ]*/kerav_app\\.so) [^\n]*generating link map" appModule "${err}")
set(appModule ${CMAKE_MATCH_1})
execute_process(COMMAND ${NM} -D --defined-only ${appModule}
  RESULT_VARIABLE rc OUTPUT_VARIABLE defined ERROR_VARIABLE nmErr)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${appModule}: ${nmErr}")
endif()
string(REGEX REPLACE "[^\n]* [A-Za-z] ([^\n]+)" "\\1" defined "\n${defined}")
file(REMOVE_RECURSE ${WORK}/bindings)
file(MAKE_DIRECTORY ${WORK}/bindings)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=bindings LD_DEBUG_OUTPUT=${WORK}/bindings/loader
    QT_QPA_PLATFORM=offscreen HOME=${WORK}/bindings XDG_RUNTIME_DIR=${WORK}/bindings
    KERAV_HOME=${WORK}/bindings/kerav ${APP} --config app/exitAfterFirstPaint=true
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc} telling its bindings:\n${err}")
endif()
file(GLOB told ${WORK}/bindings/loader.*)
set(ownBindings)
foreach(log ${told})
  file(STRINGS ${log} lines REGEX "binding file [^ ]*/kerav_features\\.so .* to [^ ]*/kerav_features\\.so")
  list(APPEND ownBindings ${lines})
endforeach()
if(NOT ownBindings)
  message(FATAL_ERROR "the loader told no binding of the features module's")
endif()
set(copied)
foreach(line ${ownBindings})
  if(line MATCHES "symbol `([^']+)'")
    string(FIND "${defined}" "\n${CMAKE_MATCH_1}\n" at)
    if(NOT at EQUAL -1)
      list(APPEND copied ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
if(copied)
  list(REMOVE_DUPLICATES copied)
  message(FATAL_ERROR "the features module uses its own copies of what the app module holds: ${copied}")
endif()

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "xvfb-run is not installed: the start on X is not checked")
  return()
endif()
file(MAKE_DIRECTORY ${WORK}/x)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -nolisten tcp"
    ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=xcb HOME=${WORK}/x
    XDG_RUNTIME_DIR=${WORK}/x KERAV_HOME=${WORK}/x/kerav
    ${APP} --config app/exitAfterFirstPaint=true
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc} on X:\n${err}")
endif()
string(FIND "${err}" "\napp window paint: " windowPainted)
if(windowPainted EQUAL -1)
  message(FATAL_ERROR "the app's window did not paint on X:\n${err}")
endif()
string(SUBSTRING "${err}" 0 ${windowPainted} beforeWindow)
refuse_loaded("${beforeWindow}" "xcbglintegrations|_dri\\.so|libgallium|libLLVM|GLX_mesa|EGL_mesa" ""
  "on X before the app's window painted")
