// Rows of the hostile-client table for the relay's two weapon-pickup calls: the host sets a
// pickup's weapon up only for the sender's own pawn within reach, once per weapon object, and
// swaps only what an uncollected pickup of its own holds, within reach, whatever class, values or
// traits the client names.
#include "HostileClientTest.h"

#include "Components/SphereComponent.h"
#include "Damage/DamageTestTypes.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

HOSTILE_CLIENT_ROW(AServerRelay, ServerCollectWeaponCollectible);
HOSTILE_CLIENT_ROW(AServerRelay, ServerTrySpawnWeaponObject);

namespace
{
	const TCHAR* const WeaponRelayLog = TEXT("LogServerRelay");
	const TCHAR* const CollectLog = TEXT("LogRelayCollect");

	class FHostileWeaponPickupTest : public FHostileClientTest
	{
	protected:
		// A rifle pickup on the host Offset from the client's pawn, its weapon made, replicated.
		AWeaponCollectible* SpawnPickup(const FVector& Offset)
		{
			const FTransform Transform(ClientPawnOnServer()->GetActorLocation() + Offset);
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Params.bDeferConstruction = true;
			AWeaponCollectible* Pickup = ServerWorld->SpawnActor<AWeaponCollectible>(AWeaponCollectible::StaticClass(), Transform, Params);
			Pickup->WeaponClass = ADamageTestRifle::StaticClass();
			Pickup->FinishSpawning(Transform);
			// There is no floor: it stays where it is put.
			Pickup->Collision->SetSimulatePhysics(false);
			EXPECT_TRUE(IsValid(Pickup->WeaponObject));
			EXPECT_NE(ReplicateToClient<AWeaponCollectible>(Pickup), nullptr);
			EXPECT_TRUE(StepUntil([&] { return ClientCopy<APlayerWeapon>(Pickup->WeaponObject) != nullptr; }));
			return Pickup;
		}

		// Pickups at the offsets with their weapons set up for the client's player, as its focus
		// would leave them.
		TArray<AWeaponCollectible*> SpawnPickupsSetUpForTheClient(std::initializer_list<FVector> Offsets)
		{
			TArray<AWeaponCollectible*> Pickups;
			for (const FVector& Offset : Offsets)
			{
				Pickups.Add(SpawnPickup(Offset));
				Pickups.Last()->TrySpawnWeaponObject(ClientPawnOnServer());
			}
			Step(3);
			return Pickups;
		}

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		APlayerCharacter* OwnPawn() const { return ClientPC()->GetPawn<APlayerCharacter>(); }

		static FString SetUpFor(const AWeaponCollectible* Pickup)
		{
			return IsValid(Pickup->WeaponObject) ? GetNameSafe(Pickup->WeaponObject->HasBeenSetupForPlayer) : FString(TEXT("no weapon"));
		}

		FString SwapState(const AWeaponCollectible* Pickup) const
		{
			return FString::Printf(TEXT("%s %s"), Pickup->IsCollected() ? TEXT("collected") : TEXT("lying"),
				*GetNameSafe(ClientPawnOnServer()->GetCurrentWeapon(EWeaponCategory::MainWeapon)));
		}
	};
}

TEST_F(FHostileWeaponPickupTest, TheHostSetsAWeaponUpOnlyForTheSendersPawnInReachAndOncePerWeapon)
{
	AWeaponCollectible* Near = SpawnPickup(FVector(80.f, 0.f, 0.f));
	AWeaponCollectible* Other = SpawnPickup(FVector(0.f, 80.f, 0.f));
	AWeaponCollectible* Far = SpawnPickup(FVector(3000.f, 0.f, 0.f));
	AWeaponCollectible* Taken = SpawnPickup(FVector(-80.f, 0.f, 0.f));
	Taken->SetIsCollected(true);
	Step(3);

	// Its focus on a pickup in reach sets the weapon up for its pawn.
	OwnRelay()->ServerTrySpawnWeaponObject(ClientCopy<AWeaponCollectible>(Near), OwnPawn());
	ASSERT_TRUE(StepUntil([&] { return SetUpFor(Near) == GetNameSafe(ClientPawnOnServer()); }));

	APlayerCharacter* HostPawnOnClient = ClientCopy<APlayerCharacter>(HostPawn());
	const char* Refusal = "ServerTrySpawnWeaponObject dropped";
	const FHostileCall Cases[] = {
		{TEXT("the host's pawn as the player"), WeaponRelayLog, Refusal, [&] { OwnRelay()->ServerTrySpawnWeaponObject(ClientCopy<AWeaponCollectible>(Other), HostPawnOnClient); },
			[&] { return SetUpFor(Other); }},
		{TEXT("no player"), WeaponRelayLog, Refusal, [&] { OwnRelay()->ServerTrySpawnWeaponObject(ClientCopy<AWeaponCollectible>(Other), nullptr); }, [&] { return SetUpFor(Other); }},
		{TEXT("a pickup 3000 units away"), WeaponRelayLog, Refusal, [&] { OwnRelay()->ServerTrySpawnWeaponObject(ClientCopy<AWeaponCollectible>(Far), OwnPawn()); },
			[&] { return SetUpFor(Far); }},
		{TEXT("a collected pickup"), WeaponRelayLog, Refusal, [&] { OwnRelay()->ServerTrySpawnWeaponObject(ClientCopy<AWeaponCollectible>(Taken), OwnPawn()); },
			[&] { return SetUpFor(Taken); }},
		{TEXT("a weapon set up already"), WeaponRelayLog, Refusal, [&] { OwnRelay()->ServerTrySpawnWeaponObject(ClientCopy<AWeaponCollectible>(Near), OwnPawn()); },
			[&] { return FString::Printf(TEXT("%s %s"), *GetNameSafe(Near->WeaponObject), *SetUpFor(Near)); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileWeaponPickupTest, AClientsWeaponCollectGetsWhatTheHostsPickupHoldsOrNothing)
{
	const TArray<AWeaponCollectible*> Pickups = SpawnPickupsSetUpForTheClient({FVector(80.f, 0.f, 0.f), FVector(3000.f, 0.f, 0.f)});
	AWeaponCollectible* Near = Pickups[0];
	AWeaponCollectible* Far = Pickups[1];
	APlayerWeapon* FarWeapon = ClientCopy<APlayerWeapon>(Far->WeaponObject);
	APlayerWeapon* HostsGun = ClientCopy<APlayerWeapon>(HostRifle);
	const TArray<FWeaponCollectibleMetaModifier> Extra = {{FName(TEXT("Extra")), {}}};
	const char* Refusal = "ServerCollectWeaponCollectible of";
	const FHostileCall Cases[] = {
		{TEXT("the weapon of a pickup 3000 units away"), CollectLog, Refusal,
			[&] { OwnRelay()->ServerCollectWeaponCollectible(FarWeapon, ADamageTestRifle::StaticClass(), {}, {}); }, [&] { return SwapState(Far); }},
		{TEXT("a weapon the host's pawn owns"), CollectLog, Refusal, [&] { OwnRelay()->ServerCollectWeaponCollectible(HostsGun, ADamageTestClipRifle::StaticClass(), {}, {}); },
			[&] { return SwapState(Near); }},
		{TEXT("a near pickup's class with a trait it does not hold"), CollectLog, Refusal,
			[&] { OwnRelay()->ServerCollectWeaponCollectible(nullptr, ADamageTestRifle::StaticClass(), {}, Extra); }, [&] { return SwapState(Near); }},
		{TEXT("a class no pickup holds"), CollectLog, Refusal, [&] { OwnRelay()->ServerCollectWeaponCollectible(nullptr, ADamageTestHeavyRifle::StaticClass(), {}, {}); },
			[&] { return SwapState(Near); }},
	};
	ExpectEachRefused(Cases);
}

// The host swaps in what its pickup holds: named by the weapon object (whatever class and traits
// come with it), or, for a pickup the client made for itself, which sends no object the host
// knows, by exactly the class, values and traits of a pickup of the host's.
TEST_F(FHostileWeaponPickupTest, TheHostSwapsInThePickupsOwnWeapon)
{
	const TArray<AWeaponCollectible*> Pickups = SpawnPickupsSetUpForTheClient({FVector(80.f, 0.f, 0.f), FVector(0.f, 80.f, 0.f)});
	AWeaponCollectible* ByObject = Pickups[0];
	AWeaponCollectible* ByValues = Pickups[1];
	APlayerWeapon* Weapon = ByObject->WeaponObject;
	const TArray<FWeaponCollectibleMetaModifier> Extra = {{FName(TEXT("Extra")), {}}};
	OwnRelay()->ServerCollectWeaponCollectible(ClientCopy<APlayerWeapon>(Weapon), ADamageTestHeavyRifle::StaticClass(), {}, Extra);
	ASSERT_TRUE(StepUntil([&] { return ByObject->IsCollected(); }));
	EXPECT_EQ(ClientPawnOnServer()->GetCurrentWeapon(EWeaponCategory::MainWeapon), Weapon);
	TArray<UMetaModifierComponent*> Mods;
	Weapon->GetComponents(Mods);
	EXPECT_TRUE(Mods.IsEmpty()) << "the named trait is not added";
	EXPECT_FALSE(ByValues->IsCollected());

	Weapon = ByValues->WeaponObject;
	OwnRelay()->ServerCollectWeaponCollectible(nullptr, ADamageTestRifle::StaticClass(), ByValues->WeaponSpawnArgs, ByValues->MetaModifiers);
	ASSERT_TRUE(StepUntil([&] { return ByValues->IsCollected(); }));
	EXPECT_EQ(ClientPawnOnServer()->GetCurrentWeapon(EWeaponCategory::MainWeapon), Weapon);
}
