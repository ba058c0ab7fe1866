#pragma once
// Shop offers, their categories, reward pools and graphics.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "gamestate/definitions/MaterialTypes.h"

namespace Definition::Shop {

class OfferCategoryDefinition {
public:
    explicit OfferCategoryDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string NameLoca;
    Color RibbonColor;
};

class OfferDefinition {
public:
    explicit OfferDefinition(const pugi::xml_node& element);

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
    Engine::UtcTimePoint AvailableFrom;
    std::int32_t RepeatPeriod = 0;
    std::int32_t Duration = 0;  // seconds; 0 or below: never expires
    std::int32_t PurchasableCount = 0;  // 0 or below: no limit

    bool IsRepeatable() const { return RepeatPeriod > 0; }
    bool IsBackgroundSprite() const { return !BackgroundSprite.empty(); }
    bool IsCustomSprite() const { return !CustomSprite.empty(); }
    bool IsAvailable(Engine::UtcTimePoint serverTime) const { return serverTime >= AvailableFrom; }
};

class OfferRewardDefinition {
public:
    explicit OfferRewardDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string Type;
    std::vector<MaterialPair> Reward;
};

class OfferGraphicsDefinition {
public:
    explicit OfferGraphicsDefinition(const pugi::xml_node& element);

    std::int32_t Id = 0;
    std::string TitleLoca;
    Color GlowColor;
    std::string Sprite;
    Color AmountColor;
};

}  // namespace Definition::Shop
