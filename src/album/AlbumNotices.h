#pragma once

#include <QLatin1StringView>

namespace kerav::AlbumNotices {

// An album was made: the folders load again.
inline constexpr QLatin1StringView kRefreshAlbumList{"RefreshAlbumListData"};
// An album's creation went out or was answered (WritesInFlight's object:
// one key for every creation).
inline constexpr QLatin1StringView kCreateAlbumInFlight{"CreateAlbumInFlight"};
// An album's pictures changed; the object's kNotifyData is the album's type.
inline constexpr QLatin1StringView kRefreshAlbumFolders{"RefreshAlbumFoldList"};
inline constexpr QLatin1StringView kNotifyData{"NotifyData"};

} // namespace kerav::AlbumNotices
