#pragma once

#include <QLatin1StringView>

namespace kerav::AlbumNotices {

// An album was made: the folders load again.
inline constexpr QLatin1StringView kRefreshAlbumList{"RefreshAlbumListData"};
// An album's pictures changed; the object's kNotifyData is the album's type.
inline constexpr QLatin1StringView kRefreshAlbumFolders{"RefreshAlbumFoldList"};
inline constexpr QLatin1StringView kNotifyData{"NotifyData"};

} // namespace kerav::AlbumNotices
