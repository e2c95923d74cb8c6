// The content of a maths file (.tmmath), apart from the managers, and its form as XML:
//
//   <math version="1">
//     <channels><channel name expression frequency unit decimals description isLocked gaugeMin gaugeMax redline
//                        alarm alarmCondition alarmEnabled colourIndex filterSamples/></channels>
//     <constants><constant name value unit isLocked/></constants>
//     <aliases><alias name isLocked><channel name/></alias></aliases>
//     <groups><group name isLocked><member kind name/></group></groups>
//     <reports><report name severity threshold isLocked><condition channel comparison value
//     operator/></report></reports>
//   </math>
//
// "frequency" is in hertz and "threshold" in ticks. An absent attribute takes the value of a new definition.
#pragma once

#include "Engine/Base/Xml.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathChannel.h"
#include "Engine/Maths/MathKind.h"
#include "Engine/Maths/Report.h"

#include <optional>

/// Ids last only while the program runs, so here a group names its members.
struct eGroupDefinition {
    struct Member {
        eMathKind kind = eMathKind::Channel;
        wxString name;
    };

    wxString name;
    bool isLocked = false;
    std::vector<Member> members;
};

/// The ids in these records mean nothing.
struct eMathDefinitions {
    std::vector<eMathChannel> channels;
    std::vector<eMathConstant> constants;
    std::vector<eAlias> aliases;
    std::vector<eGroupDefinition> groups;
    std::vector<eReport> reports;
};

/// None unless this is the root of a maths file of our version.
[[nodiscard]] std::optional<eMathDefinitions> definitionsFromXml(const wxXmlNode* root);
[[nodiscard]] eXmlRoot definitionsToXml(const eMathDefinitions& definitions);
