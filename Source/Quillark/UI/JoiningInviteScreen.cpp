/*
 * Waits on the social manager and closes itself once no join activity is left. The same enter call
 * serves the first showing and the return from under another screen, and the flag set on exit
 * tells them apart. While covered, the tick notes the class of the top screen, which the return
 * then reads to choose between closing and restarting the run first.
 */
#include "UI/JoiningInviteScreen.h"

#include "CorvainGameInstance.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "ZRNScreenEntry.h"
#include "ZRNScreenManager.h"

UJoiningInviteScreen::UJoiningInviteScreen()
{
	ScreenName = TEXT("JoiningInvite");
}

bool UJoiningInviteScreen::IsJoinActive(const UCorvainSocialManager& Social)
{
	return Social.IsConnecting() || Social.HasPendingInvite() || Social.GetMultiplayerState() == ESocialMultiplayerState::JoiningParty || Social.IsGameJoinInProgress() || Social.IsConnectingToHost();
}

bool UJoiningInviteScreen::DelayTick(float DeltaTime)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Checked only while topmost, so a screen lying over this one isn't popped along with it.
	if (IsTopmostScreen() && Social != nullptr && !IsJoinActive(*Social))
	{
		PopScreenUntilName(NAME_None);
	}
	return Super::DelayTick(DeltaTime);
}

void UJoiningInviteScreen::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	if (!bWasCovered)
	{
		if (Social != nullptr && Social->WasRecentlyDisconnected())
		{
			PopScreenUntilName(NAME_None);
		}
		return;
	}
	// Worked out before the class is cleared; IsChildOf also accepts screens derived from the
	// configured one.
	const bool bAfterNetworkError = Social != nullptr && Social->NetworkErrorTutorial != nullptr && CoveringClass != nullptr && CoveringClass->IsChildOf(Social->NetworkErrorTutorial);
	CoveringClass = nullptr;
	if (bAfterNetworkError)
	{
		if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
		{
			GameInstance->RestartGame(true, EBiome::NoBiome, nullptr);
		}
	}
	PopScreenUntilName(NAME_None);
}

void UJoiningInviteScreen::NativeExitScreen(const FZRNScreenEntry& Entry)
{
	Super::NativeExitScreen(Entry);
	bWasCovered = true;
}

void UJoiningInviteScreen::NativeTickScreen(float DeltaTime, bool bTopmost)
{
	Super::NativeTickScreen(DeltaTime, bTopmost);
	const UZRNScreenManager* Screens = bTopmost ? nullptr : GetScreenManager();
	const UZRNScreenWidget* Top = Screens != nullptr ? Screens->GetTopmostScreen().Get() : nullptr;
	if (Top != nullptr && Top != this)
	{
		CoveringClass = Top->GetClass();
	}
}
