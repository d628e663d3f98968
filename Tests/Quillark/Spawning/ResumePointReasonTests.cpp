// Why a player may or may not put the run down here: every reason against a resume point, in
// the order the checks run, with a player standing on room 1's floor of a running biome.
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/SuspendAndResume/ResumePointCreationResult.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "RoomSideTestTypes.h"
#include "RoomSideWorldTest.h"
#include "RoomsTestTypes.h"

namespace
{
	class FResumePointReasonTest;

	// One situation of the player and the reasons it gives, in order (none: a point may be made).
	struct FReasonCase
	{
		const char* Name;
		void (*Arrange)(FResumePointReasonTest&);
		TArray<FString> Reasons;
	};
	void PrintTo(const FReasonCase& Case, std::ostream* Out) { *Out << Case.Name; }

	class FResumePointReasonTest : public FRoomSideWorldTest, public ::testing::WithParamInterface<FReasonCase>
	{
	public:
		APlayerCharacter* Player = nullptr;

		USuspendAndResume* Service() const { return Cast<UCorvainGameInstance>(GameInstance)->GetSuspendAndResume(); }
		FVector SafeLocation() const { return Player->SafeLocationComponent->GetSafeLocation(); }
		void UnPossess() const { Host->UnPossess(); }
		void SetWorldTime(double Seconds) const { World->TimeSeconds = Seconds; }

		// An enemy of the running biome, aggroed on the player and shown as a threat.
		void StartFight()
		{
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(SafeLocation() + FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
			Enemy->SetCurrentTarget(Player);
			Enemy->EnableEnemyAsThreat();
		}

	protected:
		virtual UClass* GameInstanceClass() const override { return URoomsTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ARoomSideTestCorvainGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			FRoomSideWorldTest::SetUp();
			UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GameInstance);
			Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
			Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
			Instance->SusResValidSaveGame = NewObject<USusResValidSaveGame>(Instance);
			Service()->Initialize();
			Player = SpawnPlayer(OnRoomOneFloor());
			// Long enough on the floor for a safe location, and past the recent-hit window.
			Step(300);
		}
	};
}

namespace
{
	void Move(FResumePointReasonTest& Test, const FVector& Offset) { Test.Player->SetActorLocation(Test.SafeLocation() + Offset); }

	const FReasonCase ReasonCases[] = {
		{"StandingStillOnSafeGround", [](FResumePointReasonTest&) {}, {}},
		{"AtTheSafeDistance", [](FResumePointReasonTest& Test) { Move(Test, FVector(500.f, 0.f, 0.f)); }, {}},
		{"OneUnitBeyondTheSafeDistance", [](FResumePointReasonTest& Test) { Move(Test, FVector(501.f, 0.f, 0.f)); }, {TEXT("SafeLocFar")}},
		{"MidAirFarAwayInAFight",
			[](FResumePointReasonTest& Test) {
				Test.StartFight();
				Test.Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
				Move(Test, FVector(0.f, 600.f, 0.f));
			},
			{TEXT("Combat"), TEXT("MOVE_Falling"), TEXT("SafeLocFar")}},
		{"DeadCountsForNoPlayerAliveAndForTheHealth", [](FResumePointReasonTest& Test) { Test.Player->GetHealthComponent()->bIsAlive = false; },
			{TEXT("Dead"), TEXT("Dead")}},
		{"AHazardAggroed", [](FResumePointReasonTest& Test) { AEnemyManager::Get(Test.Player)->AddNonEnemyThreatAggroed(Test.Player); }, {TEXT("Hazard")}},
		// A level's first seconds: the health was never hit, which is no recent hit.
		{"AtTheLevelsStartNeverHit", [](FResumePointReasonTest& Test) { Test.SetWorldTime(1.0); }, {}},
		{"HitAMomentAgo",
			[](FResumePointReasonTest& Test) {
				FCorvainDamageDescriptor Hit;
				Hit.Damage = 1.f;
				UHealthComponent* Health = Test.Player->GetHealthComponent();
				Health->MaxHealth = Health->Health = 100.f;
				Health->InvulnerabilityTime = -1.f;
				UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Test.Player, Test.Player->GetWorld()->SpawnActor<AActor>(), Hit);
			},
			{TEXT("Dmg")}},
		{"InACinematic", [](FResumePointReasonTest& Test) { Test.Player->SetCinematicMode(true, false); }, {TEXT("Cine")}},
		{"BlockedByAVolumeWithTheRoomOnLockdown",
			[](FResumePointReasonTest& Test) {
				Test.Service()->BlockSaving(true);
				UProgressManager* Progress = UProgressManager::Get(Test.Player);
				Progress->PlayerIdToRoomIndex.Add(Test.Player->GetPlayerState()->GetPlayerId(), 1);
				Progress->RoomsOnLockdown.Add(1);
			},
			{TEXT("Saving Manually Blocked"), TEXT("Lockdown")}},
		// Without a pawn the controller's pawn is its (missing) first-person pawn.
		{"NoPawnSkipsTheCharactersChecks", [](FResumePointReasonTest& Test) { Test.UnPossess(); }, {TEXT("1stPerson"), TEXT("NoChar")}},
	};
}

TEST_P(FResumePointReasonTest, ListsEveryReasonAgainstAPointInTheOrderTheChecksRun)
{
	ASSERT_TRUE(Player->SafeLocationComponent->HasSafeLocation());
	GetParam().Arrange(*this);
	const FResumePointCreationResult Result = Service()->CanResumePointBeCreated();
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*FString::Join(Result.FailureReasons, TEXT(", ")))), std::string(TCHAR_TO_UTF8(*FString::Join(GetParam().Reasons, TEXT(", ")))));
	EXPECT_EQ(Result.bSuccess, GetParam().Reasons.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, FResumePointReasonTest, ::testing::ValuesIn(ReasonCases), [](const ::testing::TestParamInfo<FReasonCase>& Info) { return Info.param.Name; });
