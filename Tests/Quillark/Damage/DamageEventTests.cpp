/*
 * Checks the plain data of damage: the serial ids of events, their default values, what an event
 * remembers of its dealer, and the class defaults of the damage types. No health component or
 * network takes part, and only the dealer test needs a world, to spawn an actor in. The id counter
 * is shared by all events made in the process, so the id test compares with a first id or sets the
 * counter itself.
 */
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeConstant.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeShortInvulnerability.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeStagger.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeStaggerWithReset.h"
#include "GameFramework/Actor.h"

#include <gtest/gtest.h>

TEST(DamageEvent, IdsFollowOneSerialThatWrapsToZeroAndCopiesKeepTheirs)
{
	// The temporary uses up one id, and the two events after it must take the next two, whichever
	// constructor makes them.
	const int32 First = FCorvainDamageEvent().EventId;
	const FCorvainDamageEvent Second;
	const FCorvainDamageEvent Third(UCorvainDamageType::StaticClass(), 2, 5.f, 0.f, FVector::ZeroVector, nullptr, NAME_None);
	EXPECT_EQ(Second.EventId, First + 1);
	EXPECT_EQ(Third.EventId, First + 2);

	// Neither copying nor assigning may draw from the serial: an event that is passed on has to
	// stay recognisable as the same hit.
	FCorvainDamageEvent Copy(Second);
	EXPECT_EQ(Copy.EventId, Second.EventId);
	Copy = Third;
	EXPECT_EQ(Copy.EventId, Third.EventId);

	// The largest int32. The event after it gets 0, not a negative number.
	FCorvainDamageEvent::SetNextEventIdForTesting(2147483647);
	const FCorvainDamageEvent Last;
	const FCorvainDamageEvent Wrapped;
	EXPECT_EQ(Last.EventId, 2147483647);
	EXPECT_EQ(Wrapped.EventId, 0);
	EXPECT_EQ(FCorvainDamageEvent().EventId, 1);
}

TEST(DamageEvent, DefaultsDealOneDamageOfTheBaseTypeToNoTarget)
{
	const FCorvainDamageEvent Event;
	EXPECT_FLOAT_EQ(Event.Descriptor.Damage, 1.f);
	EXPECT_EQ(Event.Descriptor.DamageTypeClass.Get(), UCorvainDamageType::StaticClass());
	EXPECT_EQ(Event.Descriptor.DamageTarget, 0);
	EXPECT_EQ(Event.Descriptor.ImpactType, EDamageImpactType::Light);
	EXPECT_TRUE(Event.Descriptor.InstantlyTickAtStart);
	EXPECT_FLOAT_EQ(Event.Descriptor.RadialData.Falloff, 1.f);
	EXPECT_EQ(Event.Descriptor.RadialData.CollisionChannel, ECC_WorldDynamic);
	EXPECT_FLOAT_EQ(Event.Descriptor.ExplosionData.FluidForce, 10000.f);
	EXPECT_FLOAT_EQ(Event.LocalDamageMultiplier, 1.f);
	EXPECT_FALSE(Event.bFromClient);
}

TEST(DamageEvent, TheDealerConstructorRemembersOnlyLiveActorsClasses)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DamageEventMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	AActor* Dealer = World->SpawnActor<AActor>();
	// The dealer is given as the damage source, while the instigator's actor is left null.
	const FCorvainDamageEvent Event(UCorvainDamageType::StaticClass(), 1, 3.f, 0.f, FVector::ZeroVector, nullptr, NAME_None, Dealer, nullptr, nullptr);
	// Destroying the actor makes the event's reference to it invalid at once, without waiting for
	// garbage collection. The class was noted at construction and does not depend on the actor.
	Dealer->Destroy();
	EXPECT_FALSE(Event.DamageSource.IsValid());
	EXPECT_EQ(Event.DamageSourceClass.Get(), AActor::StaticClass()) << "the class stays known once the dealer is gone";
	EXPECT_TRUE(Event.DamageInstigatorActorClass.IsNull());
	World->DestroyWorld(false);
}

TEST(DamageType, SubclassesCarryTheirOwnDefaultsAndTheirParentsIdentity)
{
	struct FCase
	{
		UClass* Class;
		bool bForceTakeDamage;
		float AdditionalInvulnerabilityTime;
		bool bApplyDamageImpact;
	};
	const FCase Cases[] = {
		{UCorvainDamageType::StaticClass(), false, 0.f, true},
		{UCorvainDamageTypeKillZ::StaticClass(), true, 0.f, true},
		{UCorvainDamageTypeConstant::StaticClass(), false, -999.f, false},
		{UCorvainDamageTypeShortInvulnerability::StaticClass(), false, -1.75f, true},
	};
	for (const FCase& Case : Cases)
	{
		// The values are read from the class default object, so no instance is needed.
		const UCorvainDamageType* Defaults = Cast<UCorvainDamageType>(Case.Class->GetDefaultObject());
		ASSERT_NE(Defaults, nullptr) << *Case.Class->GetName();
		EXPECT_EQ(Defaults->bForceTakeDamage, Case.bForceTakeDamage) << *Case.Class->GetName();
		EXPECT_FLOAT_EQ(Defaults->AdditionalInvulnerabilityTime, Case.AdditionalInvulnerabilityTime) << *Case.Class->GetName();
		EXPECT_EQ(Defaults->bApplyDamageImpact, Case.bApplyDamageImpact) << *Case.Class->GetName();
		EXPECT_FLOAT_EQ(Defaults->KnockdownAngle, 35.f);
	}
	// Code that asks for the stagger type also matches the one with reset.
	EXPECT_TRUE(UCorvainDamageTypeStaggerWithReset::StaticClass()->IsChildOf(UCorvainDamageTypeStagger::StaticClass()));
	// Looks the class up by its path, so renaming the class or its module breaks this line even
	// where the C++ still compiles.
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/Quillark.CorvainDamageTypeSocialContribution")) != nullptr, true);
}
