/*
 * Builds a connected host and client on the social test classes and moves both forward in
 * lockstep. SetUp returns once the client itself sees the match in progress, so tests begin with
 * replication working. All waiting goes through Frame, which steps the networked worlds before the
 * online ticks; the screen helpers accept a world that has no screen manager.
 */
#include "SocialNetTest.h"

#include "GameFramework/GameMode.h"
#include "GameFramework/GameState.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

void FSocialNetTest::ConfigureNetPair(FNetPairOptions& InOptions)
{
	// HostInstance and ClientInstance cast to USocialTestGameInstance without a check, so both
	// sides must be given that class here.
	InOptions.GameModeClass = ASocialTestGameMode::StaticClass();
	InOptions.ServerGameInstanceClass = USocialTestGameInstance::StaticClass();
	InOptions.ClientGameInstanceClass = USocialTestGameInstance::StaticClass();
}

void FSocialNetTest::SetUp()
{
	// The screen library's fade and loading-screen locks are process-wide: a test that ended with
	// one held (a level boot cut short) must not hold back this test's messages.
	EXPECT_FALSE(UZRNScreenBlueprintLibrary::IsLoadingScreenLocked()) << "an earlier test left the loading screen locked";
	EXPECT_FALSE(UZRNScreenBlueprintLibrary::IsScreenFading()) << "an earlier test left the screen fading";
	FNetPairTest::SetUp();
	for (USocialTestGameInstance* Instance : {HostInstance(), ClientInstance()})
	{
		Instance->Social()->NetworkErrorTutorial = USocialTestErrorScreen::StaticClass();
	}
	if (AGameMode* Mode = ServerWorld->GetAuthGameMode<AGameMode>(); Mode != nullptr && !Mode->IsMatchInProgress())
	{
		Mode->StartMatch();
	}
	// The client's game state is null until it has replicated, and its match state follows the
	// server's later.
	ASSERT_TRUE(StepUntil([&] {
		const AGameState* ClientState = ClientGameState<AGameState>();
		return ClientState != nullptr && ClientState->GetMatchState() == MatchState::InProgress;
	}));
}

void FSocialNetTest::Frame(int32 Frames)
{
	for (int32 Index = 0; Index < Frames; ++Index)
	{
		Step();
		HostInstance()->TickOnline(DeltaSeconds);
		ClientInstance()->TickOnline(DeltaSeconds);
	}
}

bool FSocialNetTest::FrameUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames)
{
	for (int32 Index = 0; Index < MaxFrames; ++Index)
	{
		// Checked before each frame, so a condition that already holds costs no frame; the check
		// after the loop covers the last frame.
		if (Predicate())
		{
			return true;
		}
		Frame();
	}
	return Predicate();
}

void FSocialNetTest::FrameFor(float Seconds)
{
	// Rounds up so at least Seconds pass: at 0.4 s a frame, 1.0 s takes 3 frames.
	const int32 Frames = FMath::CeilToInt(Seconds / DeltaSeconds);
	Frame(Frames);
}

UZRNScreenManager* FSocialNetTest::Screens(UWorld* World)
{
	return UZRNScreenManager::TryGetInstance(World);
}

UNetworkErrorTutorialWidget* FSocialNetTest::ErrorScreen(UWorld* World)
{
	UZRNScreenManager* Manager = Screens(World);
	return Manager != nullptr ? Cast<UNetworkErrorTutorialWidget>(Manager->GetScreenByClass(UNetworkErrorTutorialWidget::StaticClass())) : nullptr;
}

int32 FSocialNetTest::NumScreens(UWorld* World)
{
	UZRNScreenManager* Manager = Screens(World);
	return Manager != nullptr ? Manager->GetNumScreens() : 0;
}
