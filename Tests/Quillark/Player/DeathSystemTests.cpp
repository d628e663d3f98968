#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/ExtraLifeObjectComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "RespawnTestTypes.h"

namespace
{
	class FDeathSystemTest : public FPlayerWorldTest
	{
	};

	class FExtraLifeObjectTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			ExtraLife = Player->ExtraLifeComponent;
			Modifier = NewObject<UMetaModifierComponent>(Player);
			Modifier->RegisterComponent();
			Modifier->ExtraLifeGuid = FGuid(1, 2, 3, 4);
			Modifier->bExtraLifeObjectComponentRequired = true;
			ExtraLife->ReviveActor = Player;
		}

		// A placed staging object with Guid; its owner begins play unless deferred.
		UExtraLifeObjectComponent* PlaceObject(const FGuid& Guid, bool bDeferOwner = false)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = bDeferOwner;
			AActor* Owner = World->SpawnActor<AActor>(Params);
			UExtraLifeObjectComponent* Object = NewObject<UExtraLifeObjectComponent>(Owner);
			Object->Guid = Guid;
			Object->RegisterComponent();
			return Object;
		}

		APlayerTestCharacter* Player = nullptr;
		UExtraLifeComponent* ExtraLife = nullptr;
		UMetaModifierComponent* Modifier = nullptr;
	};
}

TEST_F(FDeathSystemTest, TheBusySetHoldsAnActorOnceAndNeverOneBeingDestroyed)
{
	APlayerTestCharacter* Player = HostCharacter();
	UDeathSystemComponent* Death = UDeathSystemComponent::Get(Player);
	ASSERT_NE(Death, nullptr) << "every player has one";
	EXPECT_FALSE(Death->IsActorBusy(nullptr));
	Death->SetActorAffected(Player, true);
	Death->SetActorAffected(Player, true);
	EXPECT_EQ(Death->BusyActors.Num(), 1);
	EXPECT_TRUE(Death->IsActorBusy(Player));
	Death->SetActorAffected(Player, false);
	EXPECT_FALSE(Death->IsActorBusy(Player)) << "one removal takes it out";
	Death->SetActorAffected(Player, false);

	APlayerTestCharacter* Leaving = SpawnCharacter();
	Death->SetActorAffected(Leaving, true);
	Leaving->Destroy();
	EXPECT_FALSE(Death->IsActorBusy(Leaving)) << "a destroyed actor is never busy";
	Death->SetActorAffected(Leaving, false);
	EXPECT_EQ(Death->BusyActors.Num(), 1) << "nor taken out";
	Death->SetActorAffected(nullptr, true);
	EXPECT_EQ(Death->BusyActors.Num(), 1);

	int32 Completed = 0;
	Death->OnReviveCompleted.AddLambda([&] { ++Completed; });
	Death->NotifyReviveCompleted();
	EXPECT_EQ(Completed, 1);
}

TEST_F(FExtraLifeObjectTest, NoPendingModifierOrNoObjectNeededAnswersAtOnce)
{
	ExtraLife->MetaModifierComp = nullptr;
	EXPECT_FALSE(ExtraLife->PrepareExtraLifeObject());

	UExtraLifeObjectComponent* Earlier = PlaceObject(FGuid(9, 9, 9, 9));
	ExtraLife->ExtraLifeObjectComp = Earlier;
	ExtraLife->MetaModifierComp = Modifier;
	Modifier->bExtraLifeObjectComponentRequired = false;
	EXPECT_TRUE(ExtraLife->PrepareExtraLifeObject());
	EXPECT_EQ(ExtraLife->ExtraLifeObjectComp, Earlier) << "nothing linked";
	EXPECT_EQ(Earlier->MetaModifierComp, nullptr);
}

TEST_F(FExtraLifeObjectTest, OnlyTheFirstBegunObjectWithTheModifiersGuidIsLinkedAndPrepared)
{
	ExtraLife->MetaModifierComp = Modifier;
	PlaceObject(FGuid(1, 2, 3, 5));
	EXPECT_FALSE(ExtraLife->PrepareExtraLifeObject()) << "one word differs";
	EXPECT_EQ(ExtraLife->ExtraLifeObjectComp, nullptr);

	UExtraLifeObjectComponent* Waiting = PlaceObject(Modifier->ExtraLifeGuid, true);
	EXPECT_FALSE(ExtraLife->PrepareExtraLifeObject()) << "its owner has not begun play";
	Waiting->GetOwner()->FinishSpawning(FTransform::Identity);
	UExtraLifeObjectComponent* Twin = PlaceObject(Modifier->ExtraLifeGuid);

	URespawnTestListener* Listener = NewObject<URespawnTestListener>();
	for (UExtraLifeObjectComponent* Object : {Waiting, Twin})
	{
		Object->OnPrepareExtraLife.AddDynamic(Listener, &URespawnTestListener::HandlePrepare);
	}
	ASSERT_TRUE(ExtraLife->PrepareExtraLifeObject());
	ASSERT_EQ(Listener->Prepared.Num(), 1) << "one of the two twins";
	UExtraLifeObjectComponent* Linked = Listener->Prepared[0];
	EXPECT_EQ(ExtraLife->ExtraLifeObjectComp, Linked);
	EXPECT_EQ(Linked->MetaModifierComp, Modifier);
	EXPECT_EQ(Linked->ReviveActor, Player);
	EXPECT_EQ((Linked == Waiting ? Twin : Waiting)->MetaModifierComp, nullptr);
}
