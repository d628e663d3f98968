// The critical-transition lock in a co-op session: the host takes it by name, the client never.
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Social/ServerRelay.h"
#include "Net/NetPairTest.h"
#include "StaticsTestTypes.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// Runs a host and a client world side by side; a test starts once the client has caught up
	// with the host.
	class FCoopTransitionLockTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = AStaticsTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UStaticsTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UStaticsTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// The client counts as ready with its game state, both player states and its own relay
			// present. A timeout here is fatal, so the test body does not run on a half-joined
			// pair.
			ASSERT_TRUE(StepUntil([&] { return ClientGameState() && ClientGameState()->PlayerArray.Num() == 2 && AServerRelay::GetLocalServerRelay(ClientWorld); }));
			Step(2);
		}

		static ECorvainFunctionResult Acquire(UWorld* World, const TCHAR* Name)
		{
			// Starts as Failure, so a call that leaves the result unwritten reads as a refusal.
			ECorvainFunctionResult Result = ECorvainFunctionResult::Failure;
			UStatics::TryAcquireCriticalTransitionLock(World, Name, Result);
			return Result;
		}
	};
}

TEST_F(FCoopTransitionLockTest, TheHostHoldsTheLockByNameAndTheClientNeverTakesIt)
{
	ASSERT_TRUE(UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld));
	using EResult = ECorvainFunctionResult;
	struct FCase
	{
		UWorld* World;
		const TCHAR* Name;
		bool bRelease;
		// Not compared for release rows, which continue before the check.
		EResult Expected;
	};
	// The rows share one lock, so their order matters. Teleport may be taken twice by its own name
	// and shuts BiomeExit out; releasing BiomeExit changes nothing, and after Teleport is released
	// the last row succeeds.
	const FCase Cases[] = {
		{ServerWorld, TEXT("Teleport"), false, EResult::Success},
		{ServerWorld, TEXT("Teleport"), false, EResult::Success},
		{ServerWorld, TEXT("BiomeExit"), false, EResult::Failure},
		{ClientWorld, TEXT("Teleport"), false, EResult::Failure},
		{ClientWorld, TEXT("BiomeExit"), false, EResult::Failure},
		{ServerWorld, TEXT("BiomeExit"), true, EResult::Failure},
		{ServerWorld, TEXT("Teleport"), true, EResult::Success},
		{ServerWorld, TEXT("BiomeExit"), false, EResult::Success},
	};
	for (const FCase& Case : Cases)
	{
		if (Case.bRelease)
		{
			// A release of another name than the holder's frees nothing.
			UStatics::ReleaseCriticalTransitionLock(ServerWorld, Case.Name);
			continue;
		}
		EXPECT_EQ(Acquire(Case.World, Case.Name), Case.Expected) << (Case.World == ServerWorld ? "host " : "client ") << TCHAR_TO_UTF8(Case.Name);
	}
	// The lock is the holder's name on the host's game state, here the last row's.
	EXPECT_EQ(ACorvainGameState::Get(ServerWorld)->CriticalTransitionMutex, FName(TEXT("BiomeExit")));
}
