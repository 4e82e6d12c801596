# A header compiles on its own: what it names of the libraries' precompiled
# header (KERAV_PCH_HEADERS: QString, QList, std::function, ...) must come
# from its own includes, since the build compiles it after that prefix and
# would not see it missing. Reads the header and the files the preprocessor
# reached from it alone (DEPS, a make-style list from clang -M), and fails
# when a name of that prefix is used but the file that declares it was not
# reached (a class it declares itself, "class QObject;", is its own). This is
# stricter than the compiler, which takes a name declared forward by another
# Qt header in a function's declaration: a header includes what it names.
# On success touches STAMP. Run as a script:
#   cmake -DHEADER=<file> -DDEPS=<file> [-DSTAMP=<file>] -P OwnIncludes.cmake
cmake_policy(VERSION 3.25)
if(NOT HEADER OR NOT DEPS)
  message(FATAL_ERROR "OwnIncludes.cmake: set HEADER and DEPS")
endif()

file(READ ${HEADER} text)
# Comments and string literals name nothing.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenClasses.cmake)
kerav_strip_comments(text "${text}")
string(REGEX REPLACE "#[ \t]*include[^\n]*" "" text "${text}")

file(READ ${DEPS} reached)

# Each rule: the names (a regex of whole words), the file that declares
# them, and the include that brings it.
set(rules
  "QString|/qstring\\.h|<QString>"
  "QStringList|/qstringlist\\.h|<QStringList>"
  "QVariant|QVariantMap|QVariantList|QVariantHash|/qvariant\\.h|<QVariant>"
  "QVariantMap|/qmap\\.h|<QVariantMap>"
  "QByteArray|/qbytearray\\.h|<QByteArray>"
  "QList|/qlist\\.h|<QList>"
  "QHash|/qhash\\.h|<QHash>"
  "QMap|/qmap\\.h|<QMap>"
  "QObject|Q_OBJECT|signals|/qobject\\.h|<QObject>"
  "QPointer|/qpointer\\.h|<QPointer>"
  "QDateTime|QDate|QTime|/qdatetime\\.h|<QDateTime>"
  "QJsonObject|/qjsonobject\\.h|<QJsonObject>"
  "QJsonArray|/qjsonarray\\.h|<QJsonArray>"
  "QJsonDocument|/qjsondocument\\.h|<QJsonDocument>"
  "QJsonValue|/qjsonvalue\\.h|<QJsonValue>"
  "QDebug|qDebug|/qdebug\\.h|<QDebug>"
  "QLoggingCategory|Q_DECLARE_LOGGING_CATEGORY|qCDebug|qCInfo|qCWarning|qCCritical|/qloggingcategory\\.h|<QLoggingCategory>"
  "std::function|/bits/std_function\\.h|<functional>"
  "std::shared_ptr|std::make_shared|std::weak_ptr|std::enable_shared_from_this|std::static_pointer_cast|std::dynamic_pointer_cast|/bits/shared_ptr\\.h|<memory>"
  "std::unique_ptr|std::make_unique|/bits/unique_ptr\\.h|<memory>"
  "std::vector|/bits/stl_vector\\.h|<vector>")

set(missing)
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_BACK parts include)
  list(POP_BACK parts declared)
  list(JOIN parts "|" names)
  if(text MATCHES "(^|[^A-Za-z0-9_:])(${names})([^A-Za-z0-9_]|$)")
    set(name "${CMAKE_MATCH_2}")
    # A class the header declares itself is its own to name.
    if(NOT reached MATCHES "${declared}" AND NOT text MATCHES "class[ \t\n]+${name}[ \t\n]*;")
      list(APPEND missing "${name} (${include})")
    endif()
  endif()
endforeach()

if(missing)
  list(REMOVE_DUPLICATES missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "${HEADER} names what it does not include (the build compiles it after a "
    "prefix that hides this; include it):\n  ${shown}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
