// Rows of the hostile-client table for the aim assist: the host keeps a client's chosen target
// only when the client's assist lists it and it lies within the assist's reach of its pawn, and
// holds it until the client sends another.
#include "HostileClientTest.h"

#include "Game/Aiming/AimAssistTweakables.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

HOSTILE_CLIENT_ROW(UAimAssistComponent, ServerApplyAimTarget);

namespace
{
	class FHostileAimAssistTest : public FHostileClientTest
	{
	protected:
		UAimAssistComponent* Own() const { return Cast<ACorvainPlayerController>(ClientPC())->GetAimAssistComponent(); }
		UAimAssistComponent* OwnOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC())->GetAimAssistComponent(); }
		FString ChoiceOnHost() const
		{
			return FString::Printf(TEXT("%s %s"), *GetNameSafe(OwnOnHost()->GetAimAssistTargetComponent()), *GetNameSafe(OwnOnHost()->GetMainLockOnTarget()));
		}
		// The enemy straight ahead of the client's view, 1000 units out.
		void PutTheEnemyInTheClientsView()
		{
			FVector View;
			FRotator Rotation;
			ClientPC()->GetPawn<APlayerCharacter>()->GetCameraTransform(View, Rotation);
			Enemy->SetActorLocation(View + Rotation.Vector() * 1000.f);
		}
	};

	const TCHAR* const AimAssistLog = TEXT("LogAimAssist");
}

// The client's own update reports its choice, and the host takes it while the enemy is in reach.
TEST_F(FHostileAimAssistTest, TheClientsChosenTargetReachesTheHost)
{
	ULockOnTargetComponent* OnHost = Enemy->GetLockOnTargetComponent();
	ASSERT_TRUE(OwnOnHost()->GetLiveComponents().Contains(OnHost));
	PutTheEnemyInTheClientsView();
	ASSERT_TRUE(StepUntil([&] { return Own()->GetAimAssistTargetComponent() == ClientEnemy->GetLockOnTargetComponent(); }));
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost()->GetAimAssistTargetComponent() == OnHost; }));
	EXPECT_EQ(OwnOnHost()->GetMainLockOnTarget(), OnHost);
	EXPECT_TRUE(OwnOnHost()->DidAimAssistTargetChange());
	// Looking away again clears the choice on both machines.
	Enemy->SetActorLocation(Enemy->GetActorLocation() + FVector(0.f, 0.f, 5000.f));
	EXPECT_TRUE(StepUntil([&] { return OwnOnHost()->GetAimAssistTargetComponent() == nullptr; }));
}

// The host never chooses for a remote player: a target the client sent stays its choice on the
// host until the client sends another, though from the host's copy of that player's view the
// target, behind it, would not be chosen.
TEST_F(FHostileAimAssistTest, TheHostKeepsTheClientsChoiceOverItsOwnFrames)
{
	ULockOnTargetComponent* OnHost = Enemy->GetLockOnTargetComponent();
	FVector View;
	FRotator Rotation;
	ClientPC()->GetPawn<APlayerCharacter>()->GetCameraTransform(View, Rotation);
	Enemy->SetActorLocation(View - Rotation.Vector() * 1000.f);
	Step(3);
	ASSERT_EQ(Own()->GetAimAssistTargetComponent(), nullptr) << "the client's own assist does not choose a target behind it";
	Own()->ServerApplyAimTarget(ClientEnemy->GetLockOnTargetComponent(), ClientEnemy->GetLockOnTargetComponent());
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost()->GetAimAssistTargetComponent() == OnHost; }));
	Step(10);
	EXPECT_EQ(OwnOnHost()->GetAimAssistTargetComponent(), OnHost);
	EXPECT_EQ(OwnOnHost()->GetMainLockOnTarget(), OnHost);
}

// A target's override runs down once a frame on the host, as on a client: only the host's own
// player's assist counts it, never the host's copy of a remote player's.
TEST_F(FHostileAimAssistTest, AnOverrideOnTheHostRunsDownOnceAFrame)
{
	ULockOnTargetComponent* OnHost = Enemy->GetLockOnTargetComponent();
	const UAimAssistComponent* HostAssist = Cast<ACorvainPlayerController>(HostPawn()->GetController())->GetAimAssistComponent();
	ASSERT_TRUE(HostAssist->GetLiveComponents().Contains(OnHost));
	OnHost->OverrideAimAssistSettings(FAimAssistSettings());
	const float Before = OnHost->OverrideTimer;
	Step(3);
	EXPECT_NEAR(OnHost->OverrideTimer, Before - 3.f * DeltaSeconds, 1e-5f);
}

TEST_F(FHostileAimAssistTest, ATargetTheAssistDoesNotListOrThatIsOutOfReachIsStoredAsNone)
{
	ULockOnTargetComponent* OnHost = Enemy->GetLockOnTargetComponent();
	ULockOnTargetComponent* OnClient = ClientEnemy->GetLockOnTargetComponent();
	const auto Choice = [&] { return ChoiceOnHost(); };
	const char* Refusal = "refused ServerApplyAimTarget";
	const FHostileCall Unlisted[] = {
		{TEXT("a target its assist does not list"), AimAssistLog, Refusal, [&] { Own()->ServerApplyAimTarget(OnClient, nullptr); }, Choice},
		{TEXT("a lock-on target its assist does not list"), AimAssistLog, Refusal, [&] { Own()->ServerApplyAimTarget(nullptr, OnClient); }, Choice},
	};
	OwnOnHost()->UnregisterAimAssistTarget(OnHost);
	ExpectEachRefused(Unlisted);

	OwnOnHost()->RegisterAimAssistTarget(OnHost);
	Enemy->SetActorLocation(ClientPawnOnServer()->GetActorLocation() + FVector(20000.f, 0.f, 0.f));
	Step(3);
	const FHostileCall Far[] = {
		{TEXT("a target 20,000 units from its pawn"), AimAssistLog, Refusal, [&] { Own()->ServerApplyAimTarget(OnClient, nullptr); }, Choice},
		{TEXT("a lock-on target 20,000 units from its pawn"), AimAssistLog, Refusal, [&] { Own()->ServerApplyAimTarget(nullptr, OnClient); }, Choice},
	};
	ExpectEachRefused(Far);
	EXPECT_EQ(ChoiceOnHost(), TEXT("None None"));
}
