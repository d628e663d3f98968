// Rows of the hostile-client table for the relay's calls that content sends and its bullets for
// every machine: a client acts only on what its own player could, and the rest never reaches
// the host's world.
#include "HostileClientTest.h"

#include "AbilitySystemComponent.h"
#include "Damage/DamageTestTypes.h"
#include "EngineUtils.h"
#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/CapturedLog.h"

// Drives the relay's content calls from the client's copy of its own relay and checks what the
// host did with them. The tests pair refused calls with one the host takes, so a refusal can be
// put down to the argument that differs and not to a call that fails anyway. Bullet requests are
// judged by counting fan-outs: a taken request counts once on the host and once on the client, so
// it adds two. The flood tests hold that count between a floor and a ceiling. The script override
// behind the count and the class defaults are shared state, which the fixture resets after a test.
HOSTILE_CLIENT_ROW(AServerRelay, ServerRequestDisable);
HOSTILE_CLIENT_ROW(AServerRelay, ServerDestroyComponent);
HOSTILE_CLIENT_ROW(AServerRelay, ServerSetTPPlayModeEnabled);
HOSTILE_CLIENT_ROW(AServerRelay, ServerGiveAbilityToAllPlayers);
HOSTILE_CLIENT_ROW(AServerRelay, ServerPlayerCollectActorOfClass);
HOSTILE_CLIENT_ROW(AServerRelay, ServerSpawnBulletOrPattern);

namespace
{
	const TCHAR* const ContentRelayLog = TEXT("LogServerRelay");

	class FHostileRelayContentTest : public FHostileClientTest
	{
	protected:
		// The override and the class defaults belong to the class, not to a test's worlds, so they
		// would carry over into the next test. The override also holds a reference to a counter
		// local to the test body, which is gone by now; it has to be cleared before the base tears
		// the pair down.
		virtual void TearDown() override
		{
			AServerRelay::StaticClass()->ClearScriptOverride(TEXT("ClientSpawnBulletOrPattern"));
			GetMutableDefault<AServerRelay>()->ClientDestroyableComponentClasses.Empty();
			GetMutableDefault<AServerRelay>()->ClientGrantableAbilityClasses.Empty();
			FHostileClientTest::TearDown();
		}

		// This and the next accessor give the same player's relay on two machines. Calls are sent
		// through the client's copy; the host's copy is used to change the lists the host holds.
		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		AServerRelay* OwnRelayOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC())->ServerRelay; }
		APlayerCharacter* HostPawnOnClient() const { return ClientCopy<APlayerCharacter>(HostPawn()); }
		APlayerCharacter* OwnPawn() const { return ClientCopy<APlayerCharacter>(ClientPawnOnServer()); }

		// A pickup with an interactable whose volume is its detector, Offset from the client's pawn.
		UInteractableComponent* SpawnInteractable(const FVector& Offset)
		{
			// A pickup 40 units from the pawn may overlap it, and the default collision handling
			// could then move it or refuse the spawn.
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ADamageTestPickup* Pickup =
				ServerWorld->SpawnActor<ADamageTestPickup>(ClientPawnOnServer()->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
			// The component is made at run time, so it must be marked as replicated and registered
			// by hand. Both happen before the pickup is sent to the client, whose copy is later
			// searched for this component.
			UInteractableComponent* Interactable = NewObject<UInteractableComponent>(Pickup, TEXT("Lever"));
			Interactable->SetIsReplicated(true);
			Interactable->RegisterComponent();
			Interactable->OverlapComponent = Pickup->CollectorDetector;
			ACollectibleBase* OnClient = ReplicateToClient<ACollectibleBase>(Pickup);
			// EXPECT and not ASSERT, because a fatal assertion returns without a value and does
			// not compile in a function that returns one.
			EXPECT_NE(OnClient, nullptr);
			return Interactable;
		}

		// Maps a host component to the client's by way of its owner: it finds the owner's copy,
		// then takes the first component of type T on it. That is the same component only where
		// the actor holds one of that type. The result is null when the owner has no copy, while
		// the argument itself must not be null.
		template <typename T>
		T* OnClientCopy(const T* ServerComponent) const
		{
			const AActor* Copy = FindClientCopy(ServerComponent->GetOwner());
			return Copy != nullptr ? Copy->FindComponentByClass<T>() : nullptr;
		}

		// Counts the bullet fan-outs that reach any machine.
		void CountBulletFanOuts(int32& Count)
		{
			// Set on the class, so it acts for the relays of both worlds in this process. Count is
			// captured by reference and must live until the override is cleared.
			AServerRelay::StaticClass()->SetScriptOverride(TEXT("ClientSpawnBulletOrPattern"), [&Count](UObject*, void*) { ++Count; });
		}

		// Source, bullet and location are the arguments that vary; the rest describe an honest
		// shot by the client's own pawn, with no pattern and a unit aim. A refused case can
		// therefore spoil one thing at a time.
		void SendBullet(UObject* Source, UClass* Bullet, const FVector& Location)
		{
			OwnRelay()->ServerSpawnBulletOrPattern(Source, AActor::StaticClass(), ClientPC(), ClientPC()->GetClass(), OwnPawn(), APlayerCharacter::StaticClass(), Bullet,
				nullptr, Location, FRotator::ZeroRotator, FVector(1.f, 0.f, 0.f));
		}
	};
}

TEST_F(FHostileRelayContentTest, ADisableOfAnInteractableAwayFromThePawnIsRefused)
{
	UInteractableComponent* Near = SpawnInteractable(FVector(40.f, 0.f, 0.f));
	UInteractableComponent* Far = SpawnInteractable(FVector(2000.f, 0.f, 0.f));
	// The near one is disabled first. It is built exactly like the far one, so the distance, 40
	// against 2000 units, is what separates the two results.
	OwnRelay()->ServerRequestDisable(OnClientCopy(Near));
	Step(3);
	EXPECT_TRUE(Near->IsTemporaryDisabled()) << "an interactable the pawn stands at";
	const auto FarState = [&] { return FString::Printf(TEXT("disabled %d"), Far->IsTemporaryDisabled()); };
	const FHostileCall Cases[] = {
		{TEXT("a disable of an interactable 2000 units off"), ContentRelayLog, "not at the interactable", [&] { OwnRelay()->ServerRequestDisable(OnClientCopy(Far)); },
			FarState},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileRelayContentTest, AComponentOrAnAbilityOfAClassOffTheClientListsIsRefused)
{
	UHealthComponent* HostHealth = HostPawn()->FindComponentByClass<UHealthComponent>();
	UAbilitySystemComponent* HostAbilities = HostPawn()->GetAbilitySystemComponent();
	ASSERT_NE(HostHealth, nullptr);
	ASSERT_NE(HostAbilities, nullptr);
	// Shows -1 for the consume level while the ability is absent. The level is read as well as the
	// count, so a grant that only raised the level of a spec already there would be seen too.
	const auto HostState = [&] {
		const FGameplayAbilitySpec* Consume = HostAbilities->FindAbilitySpecFromClass(UGameplayAbility_Consume::StaticClass());
		return FString::Printf(TEXT("health %d abilities %d consume level %d"), IsValid(HostHealth) && !HostHealth->IsBeingDestroyed(),
			HostAbilities->GetActivatableAbilities().Num(), Consume != nullptr ? Consume->Level : -1);
	};
	const FHostileCall Cases[] = {
		{TEXT("the host pawn's health destroyed"), ContentRelayLog, "not one a client may destroy",
			[&] { OwnRelay()->ServerDestroyComponent(HostPawnOnClient()->FindComponentByClass<UHealthComponent>()); }, HostState},
		{TEXT("an ability given to every player"), ContentRelayLog, "not one a client may give",
			[&] { OwnRelay()->ServerGiveAbilityToAllPlayers(UGameplayAbility_Consume::StaticClass(), 3); }, HostState},
	};
	ExpectEachRefused(Cases);

	// On the lists, the host takes them.
	GetMutableDefault<AServerRelay>()->ClientGrantableAbilityClasses = {UGameplayAbility_Consume::StaticClass()};
	// This relay already exists and holds its own copy of the list, so the change to the class
	// default does not reach it.
	OwnRelayOnHost()->ClientGrantableAbilityClasses = {UGameplayAbility_Consume::StaticClass()};
	OwnRelay()->ServerGiveAbilityToAllPlayers(UGameplayAbility_Consume::StaticClass(), -1);
	Step(3);
	// The call is for every player, so the grant is looked up on the host's pawn and not on the
	// caller's.
	const FGameplayAbilitySpec* Spec = HostAbilities->FindAbilitySpecFromClass(UGameplayAbility_Consume::StaticClass());
	ASSERT_NE(Spec, nullptr);
	EXPECT_EQ(Spec->Level, 2) << "a negative level is 2";
}

TEST_F(FHostileRelayContentTest, ThePlayModeOrACollectForAnotherPawnOrOfAClassNoLootTableHoldsIsRefused)
{
	UCharacterMovementComponent* HostMovement = HostPawn()->GetCharacterMovement();
	int32 Pickups = 0;
	// Recounts from zero at each reading, so the two numbers describe the host's world at that
	// moment: a changed movement mode or an extra pickup alters the text.
	const auto HostState = [&] {
		Pickups = 0;
		for (TActorIterator<ACollectibleBase> It(ServerWorld); It; ++It)
		{
			++Pickups;
		}
		return FString::Printf(TEXT("mode %d pickups %d"), int32(HostMovement->MovementMode), Pickups);
	};
	// Both collect cases send the same class, one that no loot table holds. The case for the
	// host's pawn still expects the line about the pawn, so the host has to check the pawn before
	// the class.
	const FHostileCall Cases[] = {
		{TEXT("the host pawn's play mode"), ContentRelayLog, "not the caller's own pawn", [&] { OwnRelay()->ServerSetTPPlayModeEnabled(HostPawnOnClient(), false); },
			HostState},
		{TEXT("a pickup collected for the host's pawn"), ContentRelayLog, "not the caller's own live pawn",
			[&] { OwnRelay()->ServerPlayerCollectActorOfClass(HostPawnOnClient(), ADamageTestPickup::StaticClass()); }, HostState},
		{TEXT("a pickup class of no loot table"), ContentRelayLog, "no pickup of the loot tables",
			[&] { OwnRelay()->ServerPlayerCollectActorOfClass(OwnPawn(), ADamageTestPickup::StaticClass()); }, HostState},
	};
	ExpectEachRefused(Cases);

	// The same call and value as the refused case, now for the caller's own pawn; the host's copy
	// of that pawn must change its mode.
	OwnRelay()->ServerSetTPPlayModeEnabled(OwnPawn(), false);
	Step(3);
	EXPECT_EQ(ClientPawnOnServer()->GetCharacterMovement()->MovementMode, MOVE_Flying) << "its own pawn's play mode is taken";
}

TEST_F(FHostileRelayContentTest, BulletsItsGunsDoNotFireOrFromAnotherPawnOrOutOfReachAreRefused)
{
	int32 FanOuts = 0;
	CountBulletFanOuts(FanOuts);
	const FVector AtPawn = ClientPawnOnServer()->GetActorLocation();
	SendBullet(OwnPawn(), UDamageTestBullet::StaticClass(), AtPawn);
	Step(3);
	// Fatal on failure, because the refused cases below mean something only if an honest request
	// gets through. The count then has to stay at 2.
	ASSERT_EQ(FanOuts, 2) << "its rifle's bullet reaches both machines";

	const auto Sent = [&] { return FString::FromInt(FanOuts); };
	// The first three cases change one argument of the shot just taken: the bullet, the source,
	// the location. The last has NaN in all three coordinates. A distance made from it is NaN too
	// and is not greater than any limit, yet the host must treat it as out of reach.
	const FHostileCall Cases[] = {
		{TEXT("a bullet no gun of its fires"), ContentRelayLog, "no gun or modifier of the caller fires that bullet",
			[&] { SendBullet(OwnPawn(), UBulletType::StaticClass(), AtPawn); }, Sent},
		{TEXT("a bullet from the host's pawn"), ContentRelayLog, "the source is not the caller's pawn",
			[&] { SendBullet(HostPawnOnClient(), UDamageTestBullet::StaticClass(), AtPawn); }, Sent},
		{TEXT("a bullet 5000 units off"), ContentRelayLog, "beyond the caller's reach",
			[&] { SendBullet(OwnPawn(), UDamageTestBullet::StaticClass(), AtPawn + FVector(5000.f, 0.f, 0.f)); }, Sent},
		{TEXT("a bullet at no place"), ContentRelayLog, "beyond the caller's reach", [&] { SendBullet(OwnPawn(), UDamageTestBullet::StaticClass(), FVector(NAN)); }, Sent},
	};
	ExpectEachRefused(Cases);
}

// 90 frames of three requests (1.5 s) pass the allowance of its guns' peak fire.
TEST_F(FHostileRelayContentTest, BulletsFasterThanItsGunsFireAreRefused)
{
	int32 FanOuts = 0;
	CountBulletFanOuts(FanOuts);
	FCapturedLog Log(ContentRelayLog);
	// 90 frames of 3 are 270 requests in 1.5 seconds, or 180 a second.
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		for (int32 Sent = 0; Sent < 3; ++Sent)
		{
			SendBullet(OwnPawn(), UDamageTestBullet::StaticClass(), ClientPawnOnServer()->GetActorLocation());
		}
		Step();
	}
	Step(3);
	float Peak = 0.f;
	for (TActorIterator<AModularGun> It(ServerWorld); It; ++It)
	{
		// The condition groups as (owned by the pawn or owned by the controller) ? rate : 0, so
		// the guns of other players add nothing to the sum.
		Peak += It->IsOwnedBy(ClientPawnOnServer()) || It->IsOwnedBy(ServerSidePC()) ? It->GetPeakFireRate() : 0.f;
	}
	const float Seconds = 90 / 60.f;
	// With a summed peak of 10 a second the ceiling is 10 * 2.5 + 1 = 26 shots, or 52 fan-outs,
	// and the floor below is 20. The 270 requests pass the ceiling only while the summed peak
	// stays under about 107; test guns faster than that would leave nothing to refuse.
	EXPECT_LE(FanOuts, 2 * int32(Peak * (1.f + Seconds) + 1)) << "a second's allowance and 1.5 s more of fire, on two machines";
	EXPECT_GE(FanOuts, 2 * int32(Peak)) << "an honest rate is taken";
	EXPECT_GE(Log.CountLinesWith("faster than the caller's guns fire"), 1);
	// A flood costs the client its extra bullets, not its connection.
	EXPECT_TRUE(IsJoined());
}

// A difficulty event's spawn at an enemy the client hit or killed: the host takes only a bullet
// and pattern its own difficulty data lists, from an enemy near the caller's pawn, placed at that
// enemy, at most ten a second.
TEST_F(FHostileRelayContentTest, DifficultySpawnsOffTheHostsEventsAwayFromTheEnemyOrTooManyAreRefused)
{
	UClass* Pattern = UBulletPatternType::StaticClass();
	// Made in the host's world alone: the data that decides is the host's, and the client sends
	// nothing but classes that must match it.
	UDifficultyManagerComponent* Difficulty = NewObject<UDifficultyManagerComponent>(ServerGameState());
	Difficulty->RegisterComponent();
	UDataAsset_Difficulty* Data = NewObject<UDataAsset_Difficulty>();
	// The bullet and the pattern are listed as one pair, and the cases below break that pair in
	// two ways: another bullet, and no pattern.
	FDifficultyEvent Event;
	Event.Bullet = UDamageTestBullet::StaticClass();
	Event.BulletPattern = Pattern;
	Data->Events = {Event};
	Difficulty->SetDifficultyData(Data);
	const FVector AtPawn = ClientPawnOnServer()->GetActorLocation();
	ADamageTestEnemy* Near = ServerWorld->SpawnActor<ADamageTestEnemy>(AtPawn + FVector(1000.f, 0.f, 0.f), FRotator::ZeroRotator);
	ADamageTestEnemy* Far = ServerWorld->SpawnActor<ADamageTestEnemy>(AtPawn + FVector(6000.f, 0.f, 0.f), FRotator::ZeroRotator);
	// They keep their distance from the pawn, which falls through this world.
	for (ADamageTestEnemy* Enemy : {Near, Far})
	{
		// Without a movement mode the enemy does not fall by itself, and the attachment then
		// carries it along with the pawn at the offset it was spawned with.
		Enemy->GetCharacterMovement()->SetMovementMode(MOVE_None);
		Enemy->AttachToActor(ClientPawnOnServer(), FAttachmentTransformRules::KeepWorldTransform);
	}
	// The request names the enemy by reference, so the client needs its own copy to send.
	ADamageTestEnemy* NearOnClient = ReplicateToClient<ADamageTestEnemy>(Near);
	ADamageTestEnemy* FarOnClient = ReplicateToClient<ADamageTestEnemy>(Far);
	ASSERT_NE(NearOnClient, nullptr);
	ASSERT_NE(FarOnClient, nullptr);
	int32 FanOuts = 0;
	CountBulletFanOuts(FanOuts);
	// The enemy is passed as the source and again in the slot where a player's shot has the pawn,
	// while the controller and its class are null. That sets these requests apart from the ones
	// SendBullet makes.
	const auto SpawnAt = [&](AActor* Enemy, UClass* Bullet, UClass* WithPattern, const FVector& Location) {
		OwnRelay()->ServerSpawnBulletOrPattern(Enemy, Enemy->GetClass(), nullptr, nullptr, Enemy, Enemy->GetClass(), Bullet, WithPattern, Location,
			FRotator::ZeroRotator, FVector(1.f, 0.f, 0.f));
	};
	// 50 units above the enemy is still at the enemy, while 600 to its side is refused below; the
	// host's limit lies between the two.
	SpawnAt(NearOnClient, UDamageTestBullet::StaticClass(), Pattern, Near->GetActorLocation() + FVector(0.f, 0.f, 50.f));
	Step(3);
	ASSERT_EQ(FanOuts, 2) << "the host's event at an enemy near the caller reaches both machines";

	const auto Sent = [&] { return FString::FromInt(FanOuts); };
	// Locations are read from the host's enemy inside the lambdas, at the time of the call,
	// because the enemy moves with the falling pawn.
	const FHostileCall Cases[] = {
		{TEXT("a pair no event of the host lists"), ContentRelayLog, "no difficulty event of the host fires that bullet and pattern",
			[&] { SpawnAt(NearOnClient, UDamageTestHeavyBullet::StaticClass(), Pattern, Near->GetActorLocation()); }, Sent},
		{TEXT("the listed bullet without its pattern"), ContentRelayLog, "no difficulty event of the host fires that bullet and pattern",
			[&] { SpawnAt(NearOnClient, UDamageTestBullet::StaticClass(), nullptr, Near->GetActorLocation()); }, Sent},
		{TEXT("an enemy 6000 units off"), ContentRelayLog, "the enemy is beyond the caller's reach",
			[&] { SpawnAt(FarOnClient, UDamageTestBullet::StaticClass(), Pattern, Far->GetActorLocation()); }, Sent},
		{TEXT("a spawn 600 units off its enemy"), ContentRelayLog, "the spawn is away from its enemy",
			[&] { SpawnAt(NearOnClient, UDamageTestBullet::StaticClass(), Pattern, Near->GetActorLocation() + FVector(0.f, 600.f, 0.f)); }, Sent},
		{TEXT("a spawn at no place"), ContentRelayLog, "the spawn is away from its enemy",
			[&] { SpawnAt(NearOnClient, UDamageTestBullet::StaticClass(), Pattern, FVector(NAN)); }, Sent},
	};
	ExpectEachRefused(Cases);

	// 30 in one frame, past the last refusal's second: a second's allowance of ten is taken, the
	// rest refused.
	AdvanceTime(1.1f);
	// Counts the flood alone, leaving out the spawn that was taken above.
	FanOuts = 0;
	FCapturedLog Log(ContentRelayLog);
	// No step inside the loop: with frames between the requests the allowance would refill and
	// more than ten could pass.
	for (int32 Sent = 0; Sent < 30; ++Sent)
	{
		SpawnAt(NearOnClient, UDamageTestBullet::StaticClass(), Pattern, Near->GetActorLocation());
	}
	Step(3);
	// Ten taken spawns make 20 fan-outs. The bounds of 22 and 18 leave room for one spawn more or
	// less.
	EXPECT_LE(FanOuts, 2 * 11) << "ten a second on two machines (and what a frame refills)";
	EXPECT_GE(FanOuts, 2 * 9);
	EXPECT_GE(Log.CountLinesWith("more difficulty spawns than the host allows a second"), 1);
	EXPECT_TRUE(IsJoined());
}

// A bullet event of a modifier fires from the enemy it concerns: the host takes a bullet a
// connected modifier of the caller's pawn names, placed within 1000 of that enemy, with finite
// vectors, at most ten a second; a bullet only an unconnected modifier names is no modifier's.
TEST_F(FHostileRelayContentTest, ModifierBulletsOfNoConnectedModifierAwayFromTheirSourceOrTooManyAreRefused)
{
	// The fields are filled in before the component is registered, so that registration already
	// sees the bullet and the money it asks for.
	const auto GiveModifier = [&](const TCHAR* Name, UClass* Bullet, int32 MinMoney) {
		UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(ClientPawnOnServer(), Name);
		Mod->CodeName = Name;
		Mod->EnemyKillBulletEvent.Bullet = Bullet;
		Mod->MinAcceptableMoney = MinMoney;
		Mod->RegisterComponent();
		return Mod;
	};
	GiveModifier(TEXT("Vengeful"), UDamageTestHeavyBullet::StaticClass(), 0);
	// Asks for 1000000 in money, which keeps this modifier unconnected, while the one above asks
	// for 0. They name different bullets, so a refusal shows which modifier was not counted.
	GiveModifier(TEXT("Waiting"), UBulletType::StaticClass(), 1000000);
	const FVector AtPawn = ClientPawnOnServer()->GetActorLocation();
	// 2000 units from the pawn on purpose: a modifier's bullet is measured from the enemy, not
	// from the caller.
	ADamageTestEnemy* Enemy = ServerWorld->SpawnActor<ADamageTestEnemy>(AtPawn + FVector(2000.f, 0.f, 0.f), FRotator::ZeroRotator);
	Enemy->GetCharacterMovement()->SetMovementMode(MOVE_None);
	Enemy->AttachToActor(ClientPawnOnServer(), FAttachmentTransformRules::KeepWorldTransform);
	ADamageTestEnemy* OnClient = ReplicateToClient<ADamageTestEnemy>(Enemy);
	ASSERT_NE(OnClient, nullptr);
	int32 FanOuts = 0;
	CountBulletFanOuts(FanOuts);
	// Takes the aim as an argument, unlike SpawnAt in the difficulty test, because one case spoils
	// the direction and leaves the location good.
	const auto Fire = [&](UClass* Bullet, const FVector& Location, const FVector& Aim) {
		OwnRelay()->ServerSpawnBulletOrPattern(OnClient, OnClient->GetClass(), nullptr, nullptr, OnClient, OnClient->GetClass(), Bullet, nullptr, Location,
			FRotator::ZeroRotator, Aim);
	};
	Fire(UDamageTestHeavyBullet::StaticClass(), Enemy->GetActorLocation() + FVector(0.f, 0.f, 80.f), FVector(-1.f, 0.f, 0.f));
	Step(3);
	ASSERT_EQ(FanOuts, 2) << "a connected modifier's bullet at its enemy, 2000 off the pawn, reaches both machines";

	const auto Sent = [&] { return FString::FromInt(FanOuts); };
	// The third case expects the difficulty line: a bullet that no connected modifier names is
	// judged as a difficulty spawn, and no event lists it. The second has NaN in one coordinate of
	// the aim, which is enough to refuse it.
	const FHostileCall Cases[] = {
		{TEXT("a modifier bullet 1500 off its enemy"), ContentRelayLog, "a modifier bullet away from its source",
			[&] { Fire(UDamageTestHeavyBullet::StaticClass(), Enemy->GetActorLocation() + FVector(0.f, 1500.f, 0.f), FVector(1.f, 0.f, 0.f)); }, Sent},
		{TEXT("a modifier bullet in no direction"), ContentRelayLog, "a modifier bullet at no place or in no direction",
			[&] { Fire(UDamageTestHeavyBullet::StaticClass(), Enemy->GetActorLocation(), FVector(NAN, 0.f, 0.f)); }, Sent},
		{TEXT("the bullet of an unconnected modifier"), ContentRelayLog, "no difficulty event of the host fires that bullet",
			[&] { Fire(UBulletType::StaticClass(), Enemy->GetActorLocation(), FVector(1.f, 0.f, 0.f)); }, Sent},
	};
	ExpectEachRefused(Cases);

	AdvanceTime(1.1f);
	FanOuts = 0;
	FCapturedLog Log(ContentRelayLog);
	for (int32 Shot = 0; Shot < 30; ++Shot)
	{
		Fire(UDamageTestHeavyBullet::StaticClass(), Enemy->GetActorLocation(), FVector(1.f, 0.f, 0.f));
	}
	Step(3);
	// The same arithmetic as for difficulty spawns: ten shots on two machines are 20, give or take
	// one shot.
	EXPECT_LE(FanOuts, 2 * 11) << "ten a second on two machines (and what a frame refills)";
	EXPECT_GE(FanOuts, 2 * 9);
	EXPECT_GE(Log.CountLinesWith("more modifier bullets than the host allows a second"), 1);
	EXPECT_TRUE(IsJoined());
}
