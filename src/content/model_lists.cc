/*
 * Defines the two model-name lists as vectors of pointers to string literals, filled while the
 * module loads. Within this source the code table from the header is built first, then the horses,
 * then the train cars. Initialisers in other sources have no such order to rely on, so they must
 * not read these lists.
 */
#include "content/model_lists.h"

// This file holds the plugin's one copy of ModelCodeTable; no other plugin
// source includes the header.
#include "content/model_code_table.h"

namespace tamberlo {

// A comma left out between two names would join them into one string without a compile error.
const std::vector<const char*> StockHorseModels = {
    "a_c_horse_kentuckysaddle_black",
    "a_c_horse_kentuckysaddle_buttermilkbuckskin_pc",
    "a_c_horse_kentuckysaddle_chestnutpinto",
    "a_c_horse_kentuckysaddle_grey",
    "a_c_horse_kentuckysaddle_silverbay",
    "a_c_horse_morgan_bay",
    "a_c_horse_morgan_bayroan",
    "a_c_horse_morgan_flaxenchestnut",
    "a_c_horse_morgan_liverchestnut_pc",
    "a_c_horse_morgan_palomino",
    "a_c_horse_americanpaint_greyovero",
    "a_c_horse_americanpaint_overo",
    "a_c_horse_americanpaint_splashedwhite",
    "a_c_horse_americanpaint_tobiano",
    "a_c_horse_americanstandardbred_black",
    "a_c_horse_americanstandardbred_buckskin",
    "a_c_horse_americanstandardbred_lightbuckskin",
    "a_c_horse_americanstandardbred_palominodapple",
    "a_c_horse_americanstandardbred_silvertailbuckskin",
};

// Suffix numbers have gaps (privateboxcar goes 01x, 02x, 04x), so names cannot be generated by
// counting.
const std::vector<const char*> TrainCarModels = {
    "cart01",
    "cart02",
    "cart03",
    "cart04",
    "cart05",
    "cart06",
    "cart07",
    "cart08",
    "trolley01x",
    "handcart",
    "steamerDummy",
    "privatebaggage01x",
    "privateboxcar01x",
    "privateboxcar02x",
    "privateboxcar04x",
    "privatecoalcar01x",
    "privatedining01x",
    "privateflatcar01x",
    "privateObservationcar",
    "privateopensleeper01x",
    "privateopensleeper02x",
    "privatepassenger01x",
    "privaterooms01x",
    "privatesteamer01x",
    "northcoalcar01x",
    "northflatcar01x",
    "northpassenger01x",
    "northpassenger03x",
    "northsteamer01x",
    "wintercoalcar",
    "winterSteamer",
};

}  // namespace tamberlo
