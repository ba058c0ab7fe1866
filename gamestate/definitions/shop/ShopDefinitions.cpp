#include "gamestate/definitions/shop/ShopDefinitions.h"

#include "frame/DebugLog.h"
#include "gamestate/definitions/DefinitionErrors.h"
#include "gamestate/definitions/RecordElement.h"
#include "gamestate/definitions/ValueParsers.h"

namespace Definition::Shop {

OfferCategoryDefinition::OfferCategoryDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    NameLoca = e.Text("name_loca");
    RibbonColor = e.Colour("ribbon_color");
}

OfferDefinition::OfferDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    CategoryId = e.Int("category_id");
    ShopElement = e.Text("shop_element");
    TitleLoca = e.Text("title_loca");
    CustomSprite = e.Text("custom_sprite");
    BackgroundSprite = e.Text("background_sprite");
    BadgeColor = e.Colour("badge_color");
    BadgeLoca = e.Text("badge_loca");
    GraphicsIds = e.IntList("graphics_ids");
    Price = e.Pairs("price_ids", "price_amounts");
    OfferRewardType = e.Text("offer_reward_type");
    // The one tolerant field: a present but unreadable date is logged and means "at once".
    std::string_view availableFrom = e.Raw("available_from");
    try {
        AvailableFrom = Values::ParseDate(availableFrom);
    } catch (const ValueFormatError& error) {
        AvailableFrom = Values::EarliestDate();
        DebugLog::Log("Cannot parse date and time from XML value '" + std::string(availableFrom) +
                          "', exception: " + error.what(),
                      true);
    }
    RepeatPeriod = e.Int("repeat_period");
    Duration = e.Int("duration");
    PurchasableCount = e.Int("purchasable_count");
}

OfferRewardDefinition::OfferRewardDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    Type = e.Text("type");
    Reward = e.Pairs("reward_ids", "reward_amounts");
}

OfferGraphicsDefinition::OfferGraphicsDefinition(const pugi::xml_node& element) {
    RecordElement e(element);
    Id = e.Int("id");
    TitleLoca = e.Text("title_loca");
    GlowColor = e.Colour("glow_color");
    Sprite = e.Text("sprite");
    AmountColor = e.Colour("amount_color");
}

}  // namespace Definition::Shop
