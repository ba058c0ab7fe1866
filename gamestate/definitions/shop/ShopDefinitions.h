#pragma once
// Shop offers, their categories, reward pools and graphics.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/Utils/DateTime.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "gamestate/definitions/RecordElement.h"

namespace Definition::Shop {

class OfferCategoryDefinition {
public:
    explicit OfferCategoryDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("name_loca", s.NameLoca);
        v("ribbon_color", s.RibbonColor);
    }

    std::int32_t Id = 0;
    std::string NameLoca;
    Color RibbonColor;
};

class OfferDefinition {
public:
    explicit OfferDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("category_id", s.CategoryId);
        v("shop_element", s.ShopElement);
        v("title_loca", s.TitleLoca);
        v("custom_sprite", s.CustomSprite);
        v("background_sprite", s.BackgroundSprite);
        v("badge_color", s.BadgeColor);
        v("badge_loca", s.BadgeLoca);
        v("graphics_ids", s.GraphicsIds);
        v("price_ids", "price_amounts", s.Price);
        v("offer_reward_type", s.OfferRewardType);
        // The one tolerant field: a present but unreadable date is logged and means "at once".
        v("available_from", s.AvailableFrom, FieldEncoding::TolerantDate);
        v("repeat_period", s.RepeatPeriod);
        v("duration", s.Duration);
        v("purchasable_count", s.PurchasableCount);
    }

    std::int32_t Id = 0;
    std::int32_t CategoryId = 0;
    std::string ShopElement;
    std::string TitleLoca;
    std::string CustomSprite;
    std::string BackgroundSprite;
    Color BadgeColor;
    std::string BadgeLoca;
    std::vector<std::int32_t> GraphicsIds;
    std::vector<MaterialPair> Price;
    std::string OfferRewardType;
    // An unreadable date in the document becomes the earliest time, so the offer is available at once.
    DateTime AvailableFrom;
    std::int32_t RepeatPeriod = 0;
    std::int32_t Duration = 0;  // seconds; 0 or below: never expires
    std::int32_t PurchasableCount = 0;  // 0 or below: no limit

    bool IsRepeatable() const { return RepeatPeriod > 0; }
    bool IsBackgroundSprite() const { return !BackgroundSprite.empty(); }
    bool IsCustomSprite() const { return !CustomSprite.empty(); }
    bool IsAvailable(const DateTime& serverTime) const { return serverTime >= AvailableFrom; }
};

class OfferRewardDefinition {
public:
    explicit OfferRewardDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("type", s.Type);
        v("reward_ids", "reward_amounts", s.Reward);
    }

    std::int32_t Id = 0;
    std::string Type;
    std::vector<MaterialPair> Reward;
};

class OfferGraphicsDefinition {
public:
    explicit OfferGraphicsDefinition(const pugi::xml_node& element);

    // The element's attributes, in reading order (see FieldReader).
    template <class S, class V>
    static void Fields(S& s, V& v) {
        v("id", s.Id);
        v("title_loca", s.TitleLoca);
        v("glow_color", s.GlowColor);
        v("sprite", s.Sprite);
        v("amount_color", s.AmountColor);
    }

    std::int32_t Id = 0;
    std::string TitleLoca;
    Color GlowColor;
    std::string Sprite;
    Color AmountColor;
};

}  // namespace Definition::Shop
