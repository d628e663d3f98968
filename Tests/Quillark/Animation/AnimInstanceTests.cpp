/*
 * Runs characters in a test world and checks what their anim instance exchanges with the messaging
 * component, the montages, the saved poses and the movement component. FAnimWorldTest supplies the
 * world, the spawning helpers and Step, which advances it. The instance works partly on copies of
 * its owner's state, so the tests change the owner, step, and then read the copy.
 */
#include "AnimWorldTest.h"

#include "Animation/AnimMontage.h"
#include "UObject/Property.h"
#include "Game/Animation/AnimNotifyState_ControlFlagsOverride.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"

TEST_F(FAnimWorldTest, ARequestAnsweredWithNoActionIsCancelledAtOnceUnlessTheAnimationKeepsIt)
{
	for (const bool bCancel : {true, false})
	{
		AAnimTestCharacter* Character = SpawnCharacter();
		Anim(Character)->SetCancelIfNoActionPlayed(bCancel);
		UAnimTestSource* Source = MakeSource();
		ASSERT_TRUE(Messaging(Character)->AddAnimationRequestFromDescriptor(Source, MakeDescriptor(MakeDescription()), false));
		Step();
		EXPECT_EQ(Messaging(Character)->HasActiveRequest(), !bCancel) << bCancel;
		EXPECT_EQ(Anim(Character)->HasActiveRequest(), !bCancel) << bCancel;
		// The source hears one event for a request that stays active and a second one when it is
		// cancelled.
		EXPECT_EQ(Source->Heard.Num(), bCancel ? 2 : 1) << bCancel;
	}
}

TEST_F(FAnimWorldTest, TheActiveRequestMirrorFollowsTheComponent)
{
	AAnimTestCharacter* Character = SpawnCharacter();
	UAnimTestAnimInstance* AnimInstance = Anim(Character);
	AnimInstance->SetCancelIfNoActionPlayed(false);
	UAnimRequestDescriptionData_Base* Description = MakeDescription();
	// Cancelling on an unanswered request was switched off above; otherwise the step below would
	// end the request before the mirror could be read.
	ASSERT_TRUE(Messaging(Character)->AddAnimationRequestFromDescriptor(MakeSource(), MakeDescriptor(Description), false));
	Step();
	EXPECT_EQ(AnimInstance->GetActiveRequest().DescriptionData, Description);
	AnimInstance->CancelActiveRequest();
	// No step lies between the cancel and these checks, so the mirror has to be cleared by the
	// cancel itself and not by the next update. A RequestID of -1 marks the absence of a request.
	EXPECT_FALSE(AnimInstance->HasActiveRequest());
	EXPECT_EQ(AnimInstance->GetActiveRequest().RequestID, -1);
	EXPECT_EQ(AnimInstance->GetMessagingComponent(), Messaging(Character));
	EXPECT_EQ(AnimInstance->GetOwner(), Character);
}

TEST_F(FAnimWorldTest, MontageWeightsAndIdsAnswerZeroAndMinusOneWithoutAMontage)
{
	AAnimTestCharacter* Character = SpawnCharacter();
	UAnimTestAnimInstance* AnimInstance = Anim(Character);
	EXPECT_EQ(AnimInstance->Montage_GetWeight(nullptr, true), 0.f);
	EXPECT_EQ(AnimInstance->Montage_GetActiveInstanceID(nullptr), -1);
	UCharacterAnimAction_Montage* Action = AnimTest::MakeTwoSegmentAction(World);
	AnimInstance->Montage_Play(Action->GetMontage());
	Step();
	// Null does not mean a failed lookup here: while a montage plays, asking without naming one
	// still gives its weight.
	EXPECT_FLOAT_EQ(AnimInstance->Montage_GetWeight(nullptr, false), 1.f);
	EXPECT_GE(AnimInstance->Montage_GetActiveInstanceID(Action->GetMontage()), 0);
}

TEST_F(FAnimWorldTest, AControlFlagsOverrideOnANonEnemysMontageChangesNothing)
{
	AAnimTestCharacter* Character = SpawnCharacter();
	UAnimTestAnimInstance* AnimInstance = Anim(Character);
	UCharacterAnimAction_Montage* Action = AnimTest::MakeTwoSegmentAction(World);
	// The action has to be playing first, since the override below is addressed to the montage of
	// an action.
	ASSERT_TRUE(AnimInstance->PlayDeltaCorrectedAction(Action, 255, FRootMotionTarget(), false, 0.f));
	UAnimNotifyState_ControlFlagsOverride* Override = NewObject<UAnimNotifyState_ControlFlagsOverride>(World);
	Override->ControlFlags = ECharacterControlFlags::DisableEverything;
	Override->NotifyBegin(Character->GetMesh(), Action->GetMontage(), 1.f);
	EXPECT_EQ(Messaging(Character)->GetControlFlags(), ECharacterControlFlags::AllowAll);
	// The same override is now set directly on the component and takes effect. This shows that the
	// unchanged flags above come from the notify ignoring a character that is not an enemy, not
	// from a montage the component cannot match.
	Messaging(Character)->SetControlFlagOverrideForMontageAction(Action->GetMontage(), ECharacterControlFlags::DisableRotation, true);
	EXPECT_EQ(Messaging(Character)->GetControlFlags(), ECharacterControlFlags::DisableRotation) << "the override itself works";
}

TEST_F(FAnimWorldTest, SavedPosesAreFoundByPoseAndBoneName)
{
	UAnimTestAnimInstance* AnimInstance = Anim(SpawnCharacter());
	FCorvainSavedPose& Pose = AnimInstance->Proxy().SavedPoses.Add(TEXT("Aim"));
	// BoneNames and Transforms are parallel arrays: "hand_r" at index 1 owns the transform at
	// index 1, so both must have the same length and order.
	Pose.BoneNames = {TEXT("root"), TEXT("hand_r")};
	Pose.Transforms = {FTransform::Identity, FTransform(FVector(1.f, 2.f, 3.f))};
	FTransform Found;
	EXPECT_TRUE(AnimInstance->GetBoneFromPose(TEXT("Aim"), TEXT("hand_r"), Found));
	EXPECT_EQ(Found.GetLocation(), FVector(1.f, 2.f, 3.f));
	// The first pair has a known pose with an unknown bone, the second an unknown pose with a
	// known bone.
	for (const TCHAR* Pair : {TEXT("Aim/foot_l"), TEXT("Rest/hand_r")})
	{
		FString PoseName;
		FString BoneName;
		FString(Pair).Split(TEXT("/"), &PoseName, &BoneName);
		EXPECT_FALSE(AnimInstance->GetBoneFromPose(*PoseName, *BoneName, Found)) << Pair;
		// Found still holds (1, 2, 3) from the successful lookup when the first pair is tried, so
		// the check proves that a miss writes the identity and does not leave the old value.
		EXPECT_TRUE(Found.Equals(FTransform::Identity)) << Pair;
	}
}

TEST_F(FAnimWorldTest, TheOwnersLocomotionIsCopiedBeforeEachUpdate)
{
	AAnimTestCharacter* Character = SpawnCharacter();
	Character->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	Step(2);
	EXPECT_EQ(Anim(Character)->GetOwnerLocomotionData().Character, Character);
	EXPECT_NEAR(Anim(Character)->GetOwnerLocomotionData().CurrentLocomotionInfo.Rotation.Yaw, 90.f, 1e-3f);
	// A later turn reaches it too: the rotation is never one kept from an earlier tick.
	Character->SetActorRotation(FRotator(0.f, -45.f, 0.f));
	Step(2);
	// The yaw is expected as -45, so an equivalent angle such as 315 would fail.
	EXPECT_NEAR(Anim(Character)->GetOwnerLocomotionData().CurrentLocomotionInfo.Rotation.Yaw, -45.f, 1e-3f);

	// The root-motion entry the movement plays reaches the graph through the instance's own copy.
	const FProperty* Property = URootMotionMovementComponent::StaticClass()->FindPropertyByName(TEXT("CurrentLocomotionAnim"));
	ASSERT_NE(Property, nullptr);
	// The entry is reached through reflection: the property gives the field's address inside the
	// component. The cast to FLocomotionAnim is unchecked, so the property's type must stay the
	// same as the template argument.
	FLocomotionAnim& Playing = *Property->ContainerPtrToValuePtr<FLocomotionAnim>(Character->GetRootMotionMovementComponent());
	Playing.Settings.BlendOutTimeOverride = 0.25f;
	// The instance still shows 0 right after the write, which proves it holds a copy; one step
	// later the copy has caught up with 0.25.
	EXPECT_EQ(Anim(Character)->GetOwnerLocomotionAnim().Settings.BlendOutTimeOverride, 0.f);
	Step(1);
	EXPECT_EQ(Anim(Character)->GetOwnerLocomotionAnim().Settings.BlendOutTimeOverride, 0.25f);
}
