# Starts the kerav executable in a fresh home until the app's window has
# painted, with the loader telling what it loads: before the start window's
# first frame nothing loads that a bare Qt widgets program does not but the
# app module (on a core of its own, needing only the executable's libraries):
# no other module, no network with its Kerberos and proxy libraries, no secret
# store, SQLite or AMR codec; and the app's window paints, with the app module
# in, still without the libraries that only a later step needs (the network
# with its Kerberos and proxy libraries, the voice codec, the secret store,
# SQLite with the database). Then the same start on X (under xvfb-run, where
# it is installed): nothing of the OpenGL drivers (Qt's GL integration, Mesa's
# DRI drivers with LLVM) loads before the app's window has painted; only a
# web view needs them.
#   cmake -DAPP=kerav -DWORK=dir -P AppStartTest.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(CHMOD ${WORK} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen HOME=${WORK}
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
string(REGEX MATCHALL "file=[^ ]+" loadedBefore "${before}")
set(late)
foreach(file ${loadedBefore})
  if(file MATCHES "Qt6Network|keychain|sqlite|amr|resolv|gssapi|krb5|libproxy|/modules/"
     AND NOT file MATCHES "/modules/(haswell/)?kerav_app.so$")
    list(APPEND late ${file})
  endif()
endforeach()
if(late)
  list(REMOVE_DUPLICATES late)
  message(FATAL_ERROR "loaded before the first frame: ${late}")
endif()
string(SUBSTRING "${err}" 0 ${windowPainted} beforeWindow)
if(NOT beforeWindow MATCHES "file=[^ ]*/kerav_app.so")
  message(FATAL_ERROR "the app module was not loaded before the app's window painted:\n${err}")
endif()
string(REGEX MATCHALL "file=[^ ]+" loadedBetween "${between}")
set(late)
foreach(file ${loadedBetween})
  if(file MATCHES "Qt6Network|gssapi|krb5|libproxy|kerav_network|amr|keychain|libsecret|sqlite")
    list(APPEND late ${file})
  endif()
endforeach()
if(late)
  list(REMOVE_DUPLICATES late)
  message(FATAL_ERROR "loaded before the app's window painted: ${late}")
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
string(REGEX MATCHALL "file=[^ ]+" loadedBefore "${beforeWindow}")
set(graphics)
foreach(file ${loadedBefore})
  if(file MATCHES "xcbglintegrations|_dri\\.so|libgallium|libLLVM|GLX_mesa|EGL_mesa")
    list(APPEND graphics ${file})
  endif()
endforeach()
if(graphics)
  list(REMOVE_DUPLICATES graphics)
  message(FATAL_ERROR "loaded on X before the app's window painted: ${graphics}")
endif()
