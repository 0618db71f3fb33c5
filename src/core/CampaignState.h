#pragma once
// Whether a campaign is open on the Campaigns screen. The screens keep this state in
// the session; the readers that name aircraft take it as an argument: only for an
// open campaign are victories named and the aircraft code change list applied, and
// only then is the plane-name file read.

namespace bv {

enum class CampaignState { Closed, Open };

}  // namespace bv
