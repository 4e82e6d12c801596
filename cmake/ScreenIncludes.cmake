# A cell or a view never includes a screen's header: it raises a signal or
# calls a delegate interface, and the screen includes it. Run as a script:
#   cmake -DKERAV_SOURCE_DIR=<root> [-DKERAV_STAMP=<file>] -P ScreenIncludes.cmake
# It fails listing every such include under src/ that the list below does
# not name.

# Includes that their features still have to remove, as file:header. The
# list only shrinks.
set(known
  src/share/ShareVoteView.cpp:ui/photo/PhotoPagerViewController.h
  src/share/ShareCoverFlowView.h:share/ShareListViewController.h
  src/share/ShareCoverFlowView.cpp:share/ShareListViewController.h
  src/share/ShareCoverFlowView.cpp:share/ShareDetailViewController.h
  src/share/HotSearchCell.cpp:share/SearchShareViewController.h
  src/share/RewardView.cpp:share/ShareDetailViewController.h
  src/share/ShareDetailHeaderView.cpp:share/ShareDetailViewController.h
  src/share/ShareDetailHeaderView.cpp:ui/photo/PhotoPagerViewController.h
  src/share/SearchContentView.cpp:share/SearchContentViewController.h
  src/share/ShareListCell.cpp:share/ShareHomeViewController.h
  src/share/ShareListCell.cpp:ui/photo/PhotoPagerViewController.h
  src/share/HistorySearchTextCell.cpp:share/MainSearchViewController.h
)

cmake_policy(VERSION 3.25)

if(NOT KERAV_SOURCE_DIR)
  message(FATAL_ERROR "ScreenIncludes.cmake: set KERAV_SOURCE_DIR")
endif()
file(GLOB_RECURSE files RELATIVE ${KERAV_SOURCE_DIR}
  ${KERAV_SOURCE_DIR}/src/*Cell.h ${KERAV_SOURCE_DIR}/src/*Cell.cpp
  ${KERAV_SOURCE_DIR}/src/*View.h ${KERAV_SOURCE_DIR}/src/*View.cpp
  ${KERAV_SOURCE_DIR}/src/*Views.h ${KERAV_SOURCE_DIR}/src/*Views.cpp)
set(found)
foreach(file ${files})
  file(STRINGS ${KERAV_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*ViewController\\.h\"")
  foreach(line ${lines})
    string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" header "${line}")
    # The base class of every screen is no screen.
    if(header STREQUAL "platform/ui/ViewController.h")
      continue()
    endif()
    if(NOT "${file}:${header}" IN_LIST known)
      list(APPEND found "${file} includes ${header}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "A cell or view includes a screen's header:\n  ${shown}\n"
    "Raise a signal or call a delegate interface instead.")
endif()
if(KERAV_STAMP)
  file(TOUCH ${KERAV_STAMP})
endif()
