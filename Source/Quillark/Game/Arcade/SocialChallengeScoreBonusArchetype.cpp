/*
 * The native calculation returns zeros, so an archetype without an override awards nothing.
 */
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"

FSocialChallengeBonusCalculateResult USocialChallengeScoreBonusArchetype::Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager)
{
	return {};
}
