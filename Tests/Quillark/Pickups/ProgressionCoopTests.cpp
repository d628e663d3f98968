// The progression meters in co-op: the host decides adrenaline and proficiency and both machines
// announce the same changes; the client replays the host's attribute changes in order.
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupNetPairTest.h"
#include "ProgressionTestTypes.h"
#include "ProficiencyTestTypes.h"

namespace
{
	// Makes changes on the host's copy of a pawn and checks that the client's copy ends in the
	// same state and announces the same changes. The fixture gives the four pawn copies one shared
	// settings object, hooks recorders to the components on both machines, and compares the two
	// records once the client has caught up. Recorders have to be bound before the change is made,
	// since a delegate reaches only the listeners it has at the time of the broadcast.
	class FProgressionCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			Settings = NewObject<UProficiencySettings>();
			// The fixture is not a UObject, so the garbage collector does not see its pointers;
			// the root set keeps the settings alive until TearDown.
			Settings->AddToRoot();
			// Three kills pay the first cost of 2 and leave 1 point, short of the next cost of 4:
			// level 1 with 1 level point.
			Settings->LevelUpCost = {2, 4};
			Settings->MaxLevel = 2;
			for (APlayerCharacter* Player : {HostPawn(), ClientPawn(), OwnPawn(), HostPawnOnClient()})
			{
				Player->ProficiencyComponent->Settings = Settings;
			}
		}

		virtual void TearDown() override
		{
			// Undoes each AddToRoot made through Keep; a recorder left in the root set would
			// outlive its test.
			for (UObject* Object : Kept)
			{
				Object->RemoveFromRoot();
			}
			Settings->RemoveFromRoot();
			FPickupNetPairTest::TearDown();
		}

		// The client machine's copy of the pawn that ClientPawn() returns on the host; the tests
		// compare these two.
		APlayerCharacter* OwnPawn() const { return ClientPC()->GetPawn<APlayerCharacter>(); }
		APlayerCharacter* HostPawnOnClient() const { return ClientCopy<APlayerCharacter>(HostPawn()); }

		template <class T>
		T* Keep(T* Object)
		{
			Object->AddToRoot();
			Kept.Add(Object);
			return Object;
		}

		UAdrenalineTestRecorder* ListenToAdrenaline(UAdrenalineComponent* Adrenaline)
		{
			UAdrenalineTestRecorder* Recorder = Keep(NewObject<UAdrenalineTestRecorder>());
			Adrenaline->OnAdrenalineLevelChanged.AddDynamic(Recorder, &UAdrenalineTestRecorder::HeardLevel);
			return Recorder;
		}

		UProficiencyTestRecorder* ListenToProficiency(UProficiencyComponent* Proficiency)
		{
			UProficiencyTestRecorder* Recorder = Keep(NewObject<UProficiencyTestRecorder>());
			Proficiency->OnLevelChanged.AddDynamic(Recorder, &UProficiencyTestRecorder::HeardLevel);
			return Recorder;
		}

		UProficiencySettings* Settings = nullptr;
		TArray<UObject*> Kept;
	};
}

TEST_F(FProgressionCoopTest, TheHostsKillsRaiseAdrenalineAndProficiencyOnBothMachinesAlike)
{
	APlayerCharacter* OnHost = ClientPawn();
	UAdrenalineTestRecorder* HostAdrenaline = ListenToAdrenaline(OnHost->AdrenalineComponent);
	UAdrenalineTestRecorder* ClientAdrenaline = ListenToAdrenaline(OwnPawn()->AdrenalineComponent);
	UProficiencyTestRecorder* HostProficiency = ListenToProficiency(OnHost->ProficiencyComponent);
	UProficiencyTestRecorder* ClientProficiency = ListenToProficiency(OwnPawn()->ProficiencyComponent);
	for (int32 Kill = 0; Kill < 3; ++Kill)
	{
		OnHost->OnEnemyKilled.Broadcast(nullptr, FCorvainDamageEvent(), false);
	}
	ASSERT_EQ(OnHost->AdrenalineComponent->GetAdrenalineLevel(), 1);
	EXPECT_TRUE(StepUntil([&] { return OwnPawn()->AdrenalineComponent->GetAdrenalineLevel() == 1 && OwnPawn()->ProficiencyComponent->GetLevel() == 1; }));
	// The wait ends as soon as the levels match, so a few more steps let a late or repeated
	// announcement arrive and fail the comparison.
	Step(5);
	EXPECT_EQ(ClientAdrenaline->Levels, HostAdrenaline->Levels);
	EXPECT_EQ(ClientProficiency->Levels, HostProficiency->Levels);
	EXPECT_EQ(OwnPawn()->ProficiencyComponent->GetLevelPoints(), 1);
	EXPECT_EQ(HostPawn()->ProficiencyComponent->GetLevel(), 1) << "the partner earns each kill too";
}

TEST_F(FProgressionCoopTest, AClientGivenFourChangesBeforeOneReplicationHearsThemInTheHostsOrder)
{
	USimpleAttributeComponent* OnHost = ClientPawn()->MaxHealthUpgrade;
	USimpleAttributeComponent* OnClient = OwnPawn()->MaxHealthUpgrade;
	OnHost->SetActive(true);
	OnClient->SetActive(true);
	UAttributeTestRecorder* HostHeard = Keep(NewObject<UAttributeTestRecorder>());
	UAttributeTestRecorder* ClientHeard = Keep(NewObject<UAttributeTestRecorder>());
	HostHeard->Listen(OnHost);
	ClientHeard->Listen(OnClient);
	// No step runs between these four calls, so the client receives their results together. The
	// value goes 0, 1, 2 and stays under the maximum of 3, which is why no "max" is expected.
	OnHost->SetMax(3.f);
	OnHost->ModifyValue(1.f);
	OnHost->ModifyValue(1.f);
	OnHost->Consume();
	ASSERT_EQ(HostHeard->Joined(), TEXT("max changed, changed from 0, changed from 1, consumed")) << *HostHeard->Joined();
	// At least as many, not exactly as many: a surplus announcement still ends the wait and then
	// shows up in the joined text.
	EXPECT_TRUE(StepUntil([&] { return ClientHeard->Heard.Num() >= HostHeard->Heard.Num(); }));
	Step(5);
	EXPECT_EQ(ClientHeard->Joined(), HostHeard->Joined());
	EXPECT_FLOAT_EQ(OnClient->GetValue(), 0.f);
}

// All four handlers append to the one Heard array, which keeps the order across different
// delegates.
void UAttributeTestRecorder::Listen(USimpleAttributeComponent* Attribute)
{
	Attribute->OnChanged.AddDynamic(this, &UAttributeTestRecorder::Changed);
	Attribute->OnMaxReached.AddDynamic(this, &UAttributeTestRecorder::MaxReached);
	Attribute->OnConsumed.AddDynamic(this, &UAttributeTestRecorder::Consumed);
	Attribute->OnMaxChanged.AddDynamic(this, &UAttributeTestRecorder::MaxChanged);
}
