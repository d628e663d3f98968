/*
 * Adds a filter switch and a reward value to the challenge menu: the input action calls
 * InputAction_ToggleFilter, and the leaderboard's SetFilter then starts the refresh itself.
 */
#include "UI/Social/SocialChallengeSelectMenu.h"

#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "UI/Social/SocialChallengeLeaderboardWidget.h"

void USocialChallengeSelectMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	FOnInputAction Toggle;
	// Bound by name, so the method must stay a UFUNCTION called InputAction_ToggleFilter.
	Toggle.BindUFunction(this, TEXT("InputAction_ToggleFilter"));
	ListenBetterForInputAction(TEXT("RestartGame"), IE_Pressed, true, true, Toggle);
}

void USocialChallengeSelectMenu::InputAction_ToggleFilter()
{
	if (!IsValid(Leaderboard))
	{
		return;
	}
	// A new filter always differs from the current one, so this is a full refresh.
	Leaderboard->SetFilter(Leaderboard->GetFilter() == ESocialScoreFilter::Global ? ESocialScoreFilter::Friends : ESocialScoreFilter::Global);
}

float USocialChallengeSelectMenu::GetChallengeClarityRewardValue() const
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const USocialChallengeManager* Challenges = Social != nullptr ? Social->GetChallengeManager() : nullptr;
	// Without a social manager or its challenge manager the reward reads 0.
	return Challenges != nullptr ? static_cast<float>(Challenges->ClarityForCompletion) : 0.f;
}
