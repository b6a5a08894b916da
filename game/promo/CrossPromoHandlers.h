#pragma once
#include "game/promo/CrossPromoHandler.h"

// The main menu's slot that promotes the maker's other apps.
inline constexpr CrossPromoNames selfCrossPromotionNames{"SelfCrossPromotionHandler", "Velquor_SelfCrossPromo.json",
                                                         "SelfCrossPromo_", "SelfCrossPromo:", "closeBtn"};
// Native-ad style slots for the maker's other apps (second and third list).
inline constexpr CrossPromoNames gameLink2Names{"GameLink2Handler", "GameLink2_NativeAds.json", "Gamelink2NativeAds_",
                                                "NativeAds:", "closeButton"};
inline constexpr CrossPromoNames gameLink3Names{"GameLink3Handler", "GameLink3_NativeAds.json", "Gamelink3NativeAds_",
                                                "NativeAds:", "closeButton"};
// A small icon slot for the maker's other apps.
inline constexpr CrossPromoNames iconLinkNames{"IconLinkHandler", "icon_Ads.json", "IconAds_",
                                               "NativeAds:", "closeButton"};

using SelfCrossPromotionHandler = CrossPromoHandler<selfCrossPromotionNames>;
using GameLink2Handler = CrossPromoHandler<gameLink2Names>;
using GameLink3Handler = CrossPromoHandler<gameLink3Names>;
using IconLinkHandler = CrossPromoHandler<iconLinkNames>;
