// Rows of the hostile-client table for a client's out-of-bounds effects: the host puts on the
// caller's own pawn only effect classes its own out-of-bounds manager gives, at most sixteen, a
// few a second, whichever controller the call names; a removal takes off only what these calls
// put on the caller's pawn.
#include "HostileClientTest.h"

#include "Damage/OutOfBoundsTestTypes.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Logging/CapturedLog.h"

HOSTILE_CLIENT_ROW(AServerRelay, ServerOutOfBoundsApplyGameplayEffects);
HOSTILE_CLIENT_ROW(AServerRelay, ServerOutOfBoundsRemoveGameplayEffects);

namespace
{
	const TCHAR* const OutOfBoundsRelayLog = TEXT("LogServerRelay");

	int32 Pushes(AActor* Actor, TSubclassOf<UGameplayEffect> Effect)
	{
		const UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Actor);
		return Abilities != nullptr ? Abilities->GetGameplayEffectPushCount(Effect) : -1;
	}

	// The host's manager of the test tuning (its bands' and always-on effects).
	class FHostileOutOfBoundsTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			Manager = ServerWorld->SpawnActor<ADamageTestOutOfBoundsManager>();
		}

		ADamageTestOutOfBoundsManager* Manager = nullptr;

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		ACorvainPlayerController* HostsController() const { return OnClient<ACorvainPlayerController>(HostPC()); }
		FString EffectsOnHost() const
		{
			FString Text;
			for (UClass* Effect : {UDamageTestBandEffect::StaticClass(), UDamageTestFarBandEffect::StaticClass(), UDamageTestAlwaysOnEffect::StaticClass(), UGameplayEffect::StaticClass()})
			{
				Text += FString::Printf(TEXT("%d/%d "), Pushes(ClientPawnOnServer(), Effect), Pushes(HostPawn(), Effect));
			}
			return Text;
		}
	};
}

TEST_F(FHostileOutOfBoundsTest, OnlyTheManagersOwnEffectsAFewAtATimeGoOnTheCallersOwnPawn)
{
	ASSERT_NE(OwnRelay(), nullptr);
	TArray<TSubclassOf<UGameplayEffect>> Seventeen;
	Seventeen.Init(UDamageTestBandEffect::StaticClass(), AOutOfBoundsManager::MaxRemoteEffectClasses + 1);
	const auto State = [&] { return EffectsOnHost(); };
	const FHostileCall Cases[] = {
		{TEXT("an effect the manager never gives"), OutOfBoundsRelayLog, "effects the host's out-of-bounds manager does not give",
			[&] { OwnRelay()->ServerOutOfBoundsApplyGameplayEffects(nullptr, {UGameplayEffect::StaticClass()}, false); }, State},
		{TEXT("seventeen effect classes"), OutOfBoundsRelayLog, "effects the host's out-of-bounds manager does not give",
			[&] { OwnRelay()->ServerOutOfBoundsApplyGameplayEffects(nullptr, Seventeen, true); }, State},
	};
	ExpectEachRefused(Cases);

	// Naming the host's controller still reaches only the caller's pawn; a flood is cut to a few
	// a second (the rest refused, one line a second), and the held effect is replaced, not piled up.
	const auto Flood = [&](TFunction<void()> Send) {
		FCapturedLog Log(OutOfBoundsRelayLog);
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			for (int32 Sent = 0; Sent < 3; ++Sent)
			{
				Send();
			}
			Step();
		}
		Step(3);
		EXPECT_TRUE(IsJoined());
		return Log.CountLinesWith("more out-of-bounds effects a second than a manager asks for");
	};
	AdvanceTime(1.5f);
	EXPECT_EQ(Flood([&] { OwnRelay()->ServerOutOfBoundsApplyGameplayEffects(HostsController(), {UDamageTestAlwaysOnEffect::StaticClass()}, true); }), 2);
	EXPECT_EQ(Pushes(HostPawn(), UDamageTestAlwaysOnEffect::StaticClass()), 0) << "the host's pawn is never the target";
	EXPECT_EQ(Pushes(ClientPawnOnServer(), UDamageTestAlwaysOnEffect::StaticClass()), 1);

	// Removals take off the caller's own, never what the host's manager put on the host's player.
	Manager->Follow(HostPawn());
	Manager->UpdateEffects(150.f);
	const FString HostsBefore = FString::Printf(TEXT("%d %d"), Pushes(HostPawn(), UDamageTestAlwaysOnEffect::StaticClass()), Pushes(HostPawn(), UDamageTestBandEffect::StaticClass()));
	ASSERT_EQ(HostsBefore, TEXT("1 1"));
	EXPECT_EQ(Flood([&] {
		OwnRelay()->ServerOutOfBoundsRemoveGameplayEffects(true);
		OwnRelay()->ServerOutOfBoundsRemoveGameplayEffects(false);
	}), 0);
	EXPECT_EQ(Pushes(ClientPawnOnServer(), UDamageTestAlwaysOnEffect::StaticClass()), 0) << "the caller's own come off";
	EXPECT_EQ(FString::Printf(TEXT("%d %d"), Pushes(HostPawn(), UDamageTestAlwaysOnEffect::StaticClass()), Pushes(HostPawn(), UDamageTestBandEffect::StaticClass())), HostsBefore);
}
