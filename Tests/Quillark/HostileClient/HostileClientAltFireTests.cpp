// Rows of the hostile-client table for the alternate fire's mode and the relay's effect pop: the
// host changes a client's mode only as its own input would (possible, not twice), and pops only
// the effect handle the client's pawn holds for that mode; the client's own mode reaches every
// peer once, and its effect is popped on both.
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerInput.h"
#include "GameplayEffect.h"
#include "TimeDilationManagerComponent.h"
#include "World/AltFireTestAccess.h"

HOSTILE_CLIENT_ROW(UAltFireComponent, ServerActivateAltFireMode);
HOSTILE_CLIENT_ROW(UAltFireComponent, ServerDeactivateAltFireMode);
HOSTILE_CLIENT_ROW(AServerRelay, ServerPopgameplayEffects);

namespace
{
	const FKey AltFireKey(TEXT("Q"));
	const TCHAR* const AltFireLog = TEXT("LogAltFire");
	const TCHAR* const EffectPopLog = TEXT("LogServerRelay");

	int32 Pushes(AActor* Actor)
	{
		const UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Actor);
		return Abilities != nullptr ? Abilities->GetGameplayEffectPushCount(UGameplayEffect::StaticClass()) : -1;
	}

	// Each player holds its rifle, which has a trait, and enters its alternate fire while its
	// button is held; the mode pushes a plain gameplay effect.
	class FHostileAltFireTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			Own = ClientPC()->GetPawn<APlayerCharacter>();
			OwnOnHost = ClientPawnOnServer();
			ClientPawnOnServer()->CurrentGun = Rifle;
			HostPawn()->CurrentGun = HostRifle;
			ASSERT_TRUE(StepUntil([&] { return Own->CurrentGun != nullptr; }));
			for (APlayerCharacter* Player : {Own, OwnOnHost, HostPawn(), OnClient<APlayerCharacter>(HostPawn())})
			{
				Player->CurrentGun->TraitCount = 1;
				FAltFireSettings Settings;
				Settings.AltFireGameplayEffect = UGameplayEffect::StaticClass();
				AltFireOf(Player)->SetSettings(Settings);
			}
			// Players act only in a biome that runs.
			for (UWorld* Each : {ServerWorld, ClientWorld})
			{
				UBiomeManager::Get(Each)->SetCurrentBiomeState(EBiomeState::Running);
			}
			ClientPC()->PlayerInput->ActionMappings.Add(FInputActionKeyMapping(UAltFireComponent::AltFire_InputActionName, AltFireKey));
			// Whether the button is still held is asked of the configured bindings.
			UInputSettings::GetInputSettings()->AddActionMapping(FInputActionKeyMapping(UAltFireComponent::AltFire_InputActionName, AltFireKey));
		}

		virtual void TearDown() override
		{
			UInputSettings::GetInputSettings()->RemoveActionMapping(FInputActionKeyMapping(UAltFireComponent::AltFire_InputActionName, AltFireKey));
			FHostileClientTest::TearDown();
		}

		// The client's player holds (or lets go of) its alternate-fire button.
		void HoldButton(bool bDown)
		{
			ClientPC()->InputKey(AltFireKey, bDown ? IE_Pressed : IE_Released, bDown ? 1.f : 0.f, false);
		}

		static UAltFireComponent* AltFireOf(APlayerCharacter* Player) { return Player->FindComponentByClass<UAltFireComponent>(); }
		FString ModeOnHost() const
		{
			return FString::Printf(TEXT("%d %d %d"), AltFireOf(OwnOnHost)->IsAltFireModeActive() ? 1 : 0, Pushes(OwnOnHost), Pushes(HostPawn()));
		}

		APlayerCharacter* Own = nullptr;
		APlayerCharacter* OwnOnHost = nullptr;
	};
}

// The client holds its button and lets go: each peer enters once (the owner itself, the host's
// copy through the multicast), and the effect pushed on each copy is popped on each, once.
TEST_F(FHostileAltFireTest, TheClientsModeRunsOncePerPeerAndItsEffectIsPoppedOnBoth)
{
	HoldButton(true);
	ASSERT_TRUE(StepUntil([&] { return AltFireOf(OwnOnHost)->IsAltFireModeActive(); }));
	Step(5);
	EXPECT_TRUE(AltFireOf(Own)->IsAltFireModeActive());
	EXPECT_EQ(Pushes(Own), 1) << "entered once on the owner";
	EXPECT_EQ(Pushes(OwnOnHost), 1) << "and once on the host's copy";

	HoldButton(false);
	ASSERT_TRUE(StepUntil([&] { return !AltFireOf(OwnOnHost)->IsAltFireModeActive(); }));
	Step(5);
	EXPECT_FALSE(AltFireOf(Own)->IsAltFireModeActive());
	EXPECT_EQ(Pushes(Own), 0) << "popped through the host on the owner";
	EXPECT_EQ(Pushes(OwnOnHost), 0) << "and on the host's copy, once";
}

TEST_F(FHostileAltFireTest, AnActivationThatIsNotPossibleOrRepeatedAndADeactivationOfNoModeAreRefused)
{
	const auto Mode = [&] { return ModeOnHost(); };
	Rifle->TraitCount = 0;
	const FHostileCall Idle[] = {
		{TEXT("an activation with a gun that has no alternate fire"), AltFireLog, "the mode is not possible", [&] { AltFireOf(Own)->ServerActivateAltFireMode(); }, Mode},
		{TEXT("a deactivation of a mode that is not active"), AltFireLog, "the mode is not active", [&] { AltFireOf(Own)->ServerDeactivateAltFireMode(true); }, Mode},
	};
	ExpectEachRefused(Idle);

	Rifle->TraitCount = 1;
	HoldButton(true);
	ASSERT_TRUE(StepUntil([&] { return AltFireOf(OwnOnHost)->IsAltFireModeActive(); }));
	ASSERT_EQ(ModeOnHost(), TEXT("1 1 0"));
	const FHostileCall Again[] = {
		{TEXT("a second activation"), AltFireLog, "the mode is active already", [&] { AltFireOf(Own)->ServerActivateAltFireMode(); }, Mode},
	};
	ExpectEachRefused(Again);
}

// A forged pop: the host pawn's handle, or a handle of the client's own pawn that its mode never
// pushed, pops nothing on either peer.
TEST_F(FHostileAltFireTest, AForgedEffectPopPopsNothingOnEitherPeer)
{
	HoldButton(true);
	FAltFireTestAccess::EnterMode(*AltFireOf(HostPawn()));
	ASSERT_TRUE(StepUntil([&] { return AltFireOf(OwnOnHost)->IsAltFireModeActive(); }));
	ASSERT_EQ(ModeOnHost(), TEXT("1 1 1"));
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(ClientWorld);
	ASSERT_NE(Relay, nullptr);
	FCorvainGameplayEffectHandle HostsHandle;
	HostsHandle.AbilityActor = OnClient<APlayerCharacter>(HostPawn());
	HostsHandle.EffectClasses.Add(UGameplayEffect::StaticClass());
	FCorvainGameplayEffectHandle OwnUnheld;
	OwnUnheld.AbilityActor = Own;
	OwnUnheld.EffectClasses.Add(UGameplayEffect::StaticClass());
	OwnUnheld.EffectClasses.Add(UGameplayEffect::StaticClass());
	const auto BothPeers = [&] { return ModeOnHost() + FString::Printf(TEXT(" client %d %d"), Pushes(Own), Pushes(OnClient<APlayerCharacter>(HostPawn()))); };
	const FHostileCall Forged[] = {
		{TEXT("a pop of the host pawn's handle"), EffectPopLog, "the handle is not of the caller's pawn", [&] { Relay->ServerPopgameplayEffects(HostsHandle); }, BothPeers},
		{TEXT("a pop its mode never pushed"), EffectPopLog, "the pawn holds no such handle", [&] { Relay->ServerPopgameplayEffects(OwnUnheld); }, BothPeers},
	};
	ExpectEachRefused(Forged);
}

// Two players: entering the mode slows no world.
TEST_F(FHostileAltFireTest, InCoopTheModeSlowsNoWorld)
{
	for (APlayerCharacter* Player : {Own, OwnOnHost})
	{
		FAltFireSettings Settings = AltFireOf(Player)->GetCurrentSettings();
		Settings.TimeDilationDelta = 0.5f;
		AltFireOf(Player)->SetSettings(Settings);
	}
	HoldButton(true);
	ASSERT_TRUE(StepUntil([&] { return AltFireOf(OwnOnHost)->IsAltFireModeActive(); }));
	EXPECT_FALSE(AltFireOf(Own)->IsTimeDilationActive());
	EXPECT_FALSE(AltFireOf(OwnOnHost)->IsTimeDilationActive());
	for (UWorld* Each : {ServerWorld, ClientWorld})
	{
		const UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(Each);
		EXPECT_TRUE(Manager == nullptr || Manager->GetNumTimeDilations() == 0);
	}
}
