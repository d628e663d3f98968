/*
 * Checks what the host accepts for a joined client's character, in a listen server and client
 * pair. SetUp starts the match, waits for both copies of the client's pawn and keeps the host's
 * copy as Remote; the tests then grant abilities and spawn targets on the host. The dash and hook
 * shot tests call the server RPC bodies and ApplyMoveFlags directly and advance the pull by hand
 * with UpdateStateBeforeMovement. The melee test instead starts on the client's weapon and waits
 * for the host's copy to follow over the network.
 */
#include "DashTestTypes.h"
#include "MeleeTestTypes.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Dash.h"
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "Logging/CapturedLog.h"
#include "Net/NetPairTest.h"
#include "PlayerTestTypes.h"

namespace
{
	// One movement step at 60 a second: 30 steps are 0.5 s and 40 steps about 0.67 s.
	constexpr float CoopFrame = 1.f / 60.f;

	// The host's side of a joined client's dash and hook shot: a listen server with the client's
	// character as the host has it (authority, driven from elsewhere).
	class FAbilityCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("AbilityCoop");
			InOptions.GameModeClass = APlayerTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UPlayerTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UPlayerTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			LoadPlayerTestConfig();
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			// Possession reaches the client later than the host, so both copies must exist and the
			// client's must be under local control before a test runs. The lambda looks the pawns
			// up again at each poll.
			ASSERT_TRUE(StepUntil([&] { return ClientOnServer() != nullptr && ClientOnClient() != nullptr && ClientOnClient()->IsLocallyControlled(); }));
			Step(3);
			Remote = ClientOnServer();
			// Authority without local control is the situation under test: the host judges
			// requests for a character that another machine steers.
			ASSERT_TRUE(Remote->HasAuthority());
			ASSERT_FALSE(Remote->IsLocallyControlled());
			HookShot = Remote->FindComponentByClass<UHookShotAbilityComponent>();
			ASSERT_NE(HookShot, nullptr);
		}

		// Null while the controller is missing or has no pawn of this type, which is what lets
		// SetUp poll it.
		APlayerTestCharacter* ClientOnServer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerTestCharacter>() : nullptr; }
		APlayerTestCharacter* ClientOnClient() const { return ClientPC() != nullptr ? ClientPC()->GetPawn<APlayerTestCharacter>() : nullptr; }

		void Grant(TSubclassOf<UGameplayAbility> Class, int32 Level)
		{
			FCorvainGameplayAbilityBindInfo Info;
			Info.GameplayAbilityClass = Class;
			Info.AbilityLevel = Level;
			ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Remote->FindComponentByClass<UPlayerAbilitySystemComponent>(), Info));
		}

		// The offset is added along the world axes, whatever way the character faces.
		UHookShotTargetComponent* SpawnTargetOnHost(const FVector& Offset)
		{
			AHookShotTestTarget* Actor = ServerWorld->SpawnActor<AHookShotTestTarget>(Remote->GetActorLocation() + Offset, FRotator::ZeroRotator);
			return Actor != nullptr ? Actor->Target : nullptr;
		}

		APlayerTestCharacter* Remote = nullptr;
		UHookShotAbilityComponent* HookShot = nullptr;
	};
}

TEST_F(FAbilityCoopTest, TheHostStartsNoHookShotAtATarget20000CentimetresFromItsCharacter)
{
	Grant(UGameplayAbility_HookShot::StaticClass(), 1);
	UHookShotTargetComponent* Far = SpawnTargetOnHost(FVector(20000.f, 0.f, 0.f));
	UHealthComponent* Health = Remote->FindComponentByClass<UHealthComponent>();
	// Taken before the request, so that the later comparison shows a refused start asks for no
	// invulnerability.
	const int32 Requests = Health->InvulnerabilityRequests;
	const FVector Start = Remote->GetActorLocation();
	EXPECT_TRUE(HookShot->CanActivate()) << "the host trusts the client's activation, then checks the target";
	// Calling the _Implementation body runs the request on the host at once, without a client
	// sending it.
	HookShot->ServerBeginHookShot_Implementation(Far);
	EXPECT_FALSE(HookShot->IsHookShotting());
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests);
	// The client's moves may go on claiming a hook shot after the refusal. Neither the flag nor
	// the half second of steps after it may move the host's character.
	HookShot->ApplyMoveFlags(UHookShotAbilityComponent::HookShottingFlag);
	for (int32 Steps = 0; Steps < 30; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(CoopFrame);
	}
	EXPECT_LT(FVector::Dist2D(Remote->GetActorLocation(), Start), 1.f) << "the host's character stays where it was";
}

TEST_F(FAbilityCoopTest, TheHostStartsNoHookShotItsOwnCharacterCouldNotMake)
{
	Grant(UGameplayAbility_HookShot::StaticClass(), 1);
	UCharacterMovementComponent* Movement = Remote->GetCharacterMovement();
	struct FCase
	{
		const TCHAR* Name;
		const char* Warning;
		// Runs inside the loop just before the request, so a case changes the world only when its
		// turn comes. The targets lie along +Y, +X and -X, which keeps the first case's wall out
		// of the way of the other two.
		TFunction<UHookShotTargetComponent*()> Arrange;
	};
	const FCase Cases[] = {
		{TEXT("a target behind a wall"), "the target is out of sight",
			[&] {
				APlayerTestBlock::Spawn(ServerWorld, Remote->GetActorLocation() + FVector(0.f, 1500.f, 0.f), FVector(500.f, 50.f, 500.f));
				return SpawnTargetOnHost(FVector(0.f, 3000.f, 0.f));
			}},
		{TEXT("a start while flying"), "the character neither walks nor falls",
			[&] {
				Movement->SetMovementMode(MOVE_Flying);
				return SpawnTargetOnHost(FVector(3000.f, 0.f, 0.f));
			}},
		{TEXT("a target that allows no hook shot"), "the target is not one to hook-shot to",
			[&] {
				UHookShotTargetComponent* Target = SpawnTargetOnHost(FVector(-3000.f, 0.f, 0.f));
				Target->SetHookShotAllowed(false);
				return Target;
			}},
	};
	for (const FCase& Case : Cases)
	{
		// A second apart: each refusal kind logs once a second.
		AdvanceTime(1.1f);
		UHookShotTargetComponent* Target = Case.Arrange();
		// Created after Arrange and anew for each case, so that the single warning belongs to this
		// request.
		FCapturedLog Log(TEXT("LogTemp"));
		HookShot->ServerBeginHookShot_Implementation(Target);
		EXPECT_FALSE(HookShot->IsHookShotting()) << Case.Name;
		EXPECT_EQ(Log.CountLinesWith(Case.Warning), 1) << Case.Name;
		// Undoes the flying case; otherwise the cases after it would be refused for the movement
		// mode and not for their own reason.
		Movement->SetMovementMode(MOVE_Walking);
	}
	// The same offset as in the flying case is accepted here, which shows that the distance was
	// not what refused it.
	HookShot->ServerBeginHookShot_Implementation(SpawnTargetOnHost(FVector(3000.f, 0.f, 0.f)));
	EXPECT_TRUE(HookShot->IsHookShotting()) << "walking, in sight, in range and allowed";
}

TEST_F(FAbilityCoopTest, TheHostsPullWaitsForTheClientsHookShotMove)
{
	Grant(UGameplayAbility_HookShot::StaticClass(), 1);
	UHookShotTargetComponent* Target = SpawnTargetOnHost(FVector(3000.f, 0.f, 0.f));
	HookShot->ServerBeginHookShot_Implementation(Target);
	ASSERT_TRUE(HookShot->IsHookShotting());
	EXPECT_TRUE(HookShot->IsHookShotStartPending());
	const FVector Start = Remote->GetActorLocation();
	// About 0.67 s of steps, enough for an unheld pull to be well under way, as the second loop of
	// the same length shows.
	for (int32 Steps = 0; Steps < 40; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(CoopFrame);
	}
	ASSERT_TRUE(HookShot->IsHookShotting());
	EXPECT_FLOAT_EQ(HookShot->GetHookShotTime(), 0.f) << "nothing advances before the 0x80 move";
	EXPECT_TRUE(Remote->GetActorLocation().Equals(Start, 0.1f));
	// A move without the flag must leave the start pending: it neither releases the pull nor
	// cancels it.
	HookShot->ApplyMoveFlags(0);
	EXPECT_TRUE(HookShot->IsHookShotStartPending());
	HookShot->ApplyMoveFlags(UHookShotAbilityComponent::HookShottingFlag);
	EXPECT_FALSE(HookShot->IsHookShotStartPending());
	for (int32 Steps = 0; Steps < 40; ++Steps)
	{
		HookShot->UpdateStateBeforeMovement(CoopFrame);
	}
	EXPECT_GT(Remote->GetActorLocation().X, Start.X + 10.f);
	// The hook shot flag stays set beside the end flag. The end is only a request at this point;
	// the next update acts on it.
	HookShot->ApplyMoveFlags(UHookShotAbilityComponent::HookShottingFlag | UHookShotAbilityComponent::WantsToEndFlag);
	EXPECT_TRUE(HookShot->WantsToEndHookShot()) << "0x100 from the client's move";
	HookShot->UpdateStateBeforeMovement(CoopFrame);
	EXPECT_FALSE(HookShot->IsHookShotting()) << "past the minimum duration the end request ends the pull";
}

TEST_F(FAbilityCoopTest, TheHostIgnoresADashFlagWithoutTheAbilityAndAHigherLevelThanItGranted)
{
	UDashAbilityComponent* Dash = Remote->FindComponentByClass<UDashAbilityComponent>();
	ASSERT_NE(Dash, nullptr);
	// With settings in place, the refusal below cannot come from missing ones.
	Dash->BasicSettings = NewObject<UDashSettingsData>(GetTransientPackage());
	Dash->ApplyMoveFlags(UDashAbilityComponent::DashButtonDownFlag);
	EXPECT_FALSE(Dash->IsDashing()) << "flag 0x10 without the dash ability";
	Grant(UGameplayAbility_Dash::StaticClass(), 1);
	// The request names level 2 but the grant is level 1, so the host prepares the dash at level
	// 1.
	Dash->ServerPrepareDash_Implementation(2);
	EXPECT_EQ(Dash->GetDashLevel(), 1);
	Dash->ApplyMoveFlags(UDashAbilityComponent::DashButtonDownFlag);
	EXPECT_TRUE(Dash->IsDashing());
}

TEST_F(FAbilityCoopTest, TheHostFollowsTheClientsMeleeThroughItsMoves)
{
	// The host's frame counter advances once a host frame, as the host loop does, so that the
	// single-update guard lets one move a frame through.
	BeforePeerTick = [](bool bServer) {
		// Both peers run in one process and share this global counter, so counting the client's
		// ticks too would advance it twice a frame.
		if (bServer)
		{
			++GFrameCounter;
		}
	};
	APlayerTestCharacter* OnClient = ClientOnClient();
	AMeleeTestWeapon* HostCopy = ServerWorld->SpawnActor<AMeleeTestWeapon>();
	HostCopy->OnCollected(Remote);
	Remote->CurrentMeleeWeapon = HostCopy;
	// The slot replicates: the client's character holds the weapon's client copy.
	ASSERT_TRUE(StepUntil([&] { return OnClient->CurrentMeleeWeapon != nullptr; }, 60));
	AMeleeTestWeapon* ClientWeapon = Cast<AMeleeTestWeapon>(OnClient->CurrentMeleeWeapon);
	ASSERT_NE(ClientWeapon, nullptr);
	Step(3);
	// The host's copy must be idle here, or the wait below would pass without the client's
	// request.
	ASSERT_FALSE(HostCopy->IsInMelee());

	ASSERT_TRUE(ClientWeapon->RequestMeleeStart(1));
	EXPECT_TRUE(StepUntil([&] { return HostCopy->IsInMelee(); }, 60)) << "the host starts its copy from the client's 0x400 moves";
	EXPECT_TRUE(Remote->IsMeleeActive());
	ClientWeapon->EndMelee(0.1f, false);
	EXPECT_TRUE(StepUntil([&] { return !HostCopy->IsInMelee(); }, 60)) << "and ends it when the moves no longer carry it";
	EXPECT_TRUE(ClientWeapon->RequestMeleeStart(1));
	EXPECT_TRUE(StepUntil([&] { return HostCopy->IsInMelee(); }, 60)) << "a second melee with the toggle flipped back";
}
