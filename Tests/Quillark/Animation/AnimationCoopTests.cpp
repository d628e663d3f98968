#include "AnimationTestTypes.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Net/NetPairTest.h"
#include "UObject/Package.h"

namespace
{
	// A host's character and its client copy, both animated by the test anim instance, which
	// answers every request with a montage action of a package both peers find by path.
	class FAnimCoopTest : public FNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			UPackage* Package = CreatePackage(TEXT("/Game/AnimCoopTest"));
			Action = AnimTest::MakeTwoSegmentAction(Package);
			Action->ControlFlags = ECharacterControlFlags::DisableMovement;
			Request = UAnimRequestDescriptionData_EnemyAction::Create(Package, EAnimationRequestType::AttackWeapon, 1);
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Host = ServerWorld->SpawnActor<AAnimTestCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
			Copy = ReplicateToClient<AAnimTestCharacter>(Host);
			ASSERT_NE(Copy, nullptr);
			for (AAnimTestCharacter* Character : {Host, Copy})
			{
				UAnimTestAnimInstance* AnimInstance = Cast<UAnimTestAnimInstance>(Character->GetCharacterAnimInstance());
				ASSERT_NE(AnimInstance, nullptr);
				AnimInstance->Answer = EAnimTestAnswer::PlayMontageAction;
				AnimInstance->AnswerAction = Action;
			}
			Source = NewObject<UAnimTestSource>(ServerWorld);
		}

		bool AddOnHost()
		{
			FAnimationRequestDescriptor Descriptor;
			Descriptor.DescriptionData = Request;
			return Host->GetAnimationMessagingComponent()->AddAnimationRequestFromDescriptor(Source, Descriptor, false);
		}

		static UAnimTestAnimInstance* Anim(AAnimTestCharacter* Character) { return Cast<UAnimTestAnimInstance>(Character->GetCharacterAnimInstance()); }
		static UAnimationMessagingComponent* Messaging(AAnimTestCharacter* Character) { return Character->GetAnimationMessagingComponent(); }

		UCharacterAnimAction_Montage* Action = nullptr;
		UAnimRequestDescriptionData_EnemyAction* Request = nullptr;
		AAnimTestCharacter* Host = nullptr;
		AAnimTestCharacter* Copy = nullptr;
		UAnimTestSource* Source = nullptr;
	};
}

TEST_F(FAnimCoopTest, AHostsRequestPlaysOnTheClientInStepWithTheSameControlFlags)
{
	ASSERT_TRUE(AddOnHost());
	EXPECT_FALSE(Messaging(Copy)->AddAnimationRequestFromDescriptor(Source, FAnimationRequestDescriptor(), false)) << "a client queues nothing";
	ASSERT_TRUE(StepUntil([&] { return Anim(Copy)->StartsSeen == 1; }, 10));
	EXPECT_EQ(Anim(Host)->StartsSeen, 1);
	EXPECT_EQ(Messaging(Copy)->GetActiveRequest().DescriptionData, Request);
	EXPECT_EQ(Messaging(Copy)->GetActiveRequest().RequestID, Messaging(Host)->GetActiveRequest().RequestID);
	EXPECT_TRUE(Anim(Copy)->Montage_IsPlaying(Action->GetMontage()));
	EXPECT_EQ(Messaging(Copy)->GetControlFlags(), ECharacterControlFlags::DisableMovement);
	EXPECT_EQ(Messaging(Host)->GetControlFlags(), ECharacterControlFlags::DisableMovement);

	AdvanceTime(2.2f);
	for (AAnimTestCharacter* Character : {Host, Copy})
	{
		EXPECT_FALSE(Messaging(Character)->HasActiveRequest()) << (Character == Host ? "host" : "client");
		EXPECT_EQ(Messaging(Character)->GetControlFlags(), ECharacterControlFlags::AllowAll);
	}
	EXPECT_EQ(Source->Heard.Last().Event, EAnimationRequestEventType::RequestFulfilled);
}

TEST_F(FAnimCoopTest, TheClientHandlesAStartOnlyOnceItsRuntimeDataCarriesTheRequestsId)
{
	ASSERT_TRUE(AddOnHost());
	// One frame: the host starts the request and sends the start with the runtime data.
	Step();
	ASSERT_TRUE(Messaging(Copy)->HasActiveRequest());
	UAnimRequestRuntimeData_Base* Data = Messaging(Copy)->GetActiveRequest().RuntimeData;
	ASSERT_NE(Data, nullptr);
	ASSERT_EQ(Data->TiedRequestID, Messaging(Copy)->GetActiveRequest().RequestID);
	// As if the data had not caught up yet: still the previous request's id.
	const int32 Arrived = Data->TiedRequestID;
	Data->TiedRequestID = Arrived - 1;
	Step(3);
	EXPECT_EQ(Anim(Copy)->StartsSeen, 0);
	Data->TiedRequestID = Arrived;
	Step();
	EXPECT_EQ(Anim(Copy)->StartsSeen, 1);
}

TEST_F(FAnimCoopTest, AClientThatMissedAStartStaysIdleAndPlaysTheNextRequest)
{
	bool bDrop = true;
	Link->DropFilter = [&bDrop](FInProcessNetLink::EDirection Direction, const TArray<uint8>&) { return bDrop && Direction == FInProcessNetLink::EDirection::ToClient; };
	ASSERT_TRUE(AddOnHost());
	Step();
	Messaging(Host)->RemoveAllAnimationRequests();
	Step();
	bDrop = false;
	Step(30);
	EXPECT_FALSE(Messaging(Copy)->HasActiveRequest());
	EXPECT_EQ(Messaging(Copy)->GetControlFlags(), ECharacterControlFlags::AllowAll);
	ASSERT_TRUE(AddOnHost());
	EXPECT_TRUE(StepUntil([&] { return Messaging(Copy)->HasActiveRequest() && Anim(Copy)->Montage_IsPlaying(Action->GetMontage()); }, 30));
}

TEST_F(FAnimCoopTest, AHostsSectionJumpMovesTheClientsMontageToo)
{
	UAnimMontage* Montage = Action->GetMontage();
	Montage->AddAnimCompositeSection(TEXT("Windup"), 0.f);
	Montage->AddAnimCompositeSection(TEXT("Recover"), 1.5f);
	ASSERT_TRUE(AddOnHost());
	ASSERT_TRUE(StepUntil([&] { return Anim(Copy)->Montage_IsPlaying(Montage); }, 10));
	Messaging(Host)->MulticastMontageJumpToSection(Montage, TEXT("Recover"));
	EXPECT_GE(Anim(Host)->Montage_GetPosition(Montage), 1.5f);
	EXPECT_TRUE(StepUntil([&] { return Anim(Copy)->Montage_GetPosition(Montage) >= 1.5f; }, 10));
	// A section the montage lacks leaves the montage where it is.
	const float Before = Anim(Host)->Montage_GetPosition(Montage);
	Messaging(Host)->MulticastMontageJumpToSection(Montage, TEXT("Missing"));
	EXPECT_FLOAT_EQ(Anim(Host)->Montage_GetPosition(Montage), Before);
}

// Runtime data the client makes for its own hit reactions and the host's, which two processes'
// name counters would give the same name, both live: the host's binds on the client and takes the
// place of the client's own.
TEST_F(FAnimCoopTest, TheClientsOwnRuntimeDataLeavesTheHostsToBind)
{
	UClass* DataClass = UAnimRequestRuntimeData_Base::StaticClass();
	// One process here: the counter is put back as the host's process would have its own.
	const int32 Counter = DataClass->ClassUnique;
	UAnimRequestRuntimeData_Base* ClientsOwn = Messaging(Copy)->GetRuntimeDataOfClass(DataClass);
	DataClass->ClassUnique = Counter;
	UAnimRequestRuntimeData_Base* HostsData = Messaging(Host)->GetRuntimeDataOfClass(DataClass);
	ASSERT_NE(ClientsOwn, nullptr);
	ASSERT_NE(HostsData, nullptr);
	EXPECT_NE(ClientsOwn->GetFName(), HostsData->GetFName());
	HostsData->TiedRequestID = 42;
	Step(6);

	UAnimRequestRuntimeData_Base* Bound = Messaging(Copy)->GetRuntimeDataOfClass(DataClass);
	ASSERT_NE(Bound, nullptr);
	EXPECT_EQ(Bound->GetFName(), HostsData->GetFName());
	EXPECT_EQ(Bound->GetOuter(), Messaging(Copy));
	EXPECT_EQ(Bound->TiedRequestID, 42);
	EXPECT_TRUE(IsValid(ClientsOwn));
}
