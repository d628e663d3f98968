#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterActionAnimInstance.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

TEST(FEnemyActionDescriptionTest, EachCreateMakesAFreshDescriptionUnderItsOuter)
{
	UObject* Outer = NewObject<UObject>(GetTransientPackage());
	UAnimRequestDescriptionData_EnemyAction* Taunt = UAnimRequestDescriptionData_EnemyAction::Create(Outer, EAnimationRequestType::Taunt, 2);
	UAnimRequestDescriptionData_EnemyAction* Death = UAnimRequestDescriptionData_EnemyAction::Create(Outer, EAnimationRequestType::Death, -1);
	ASSERT_NE(Taunt, nullptr);
	ASSERT_NE(Death, nullptr);
	EXPECT_NE(Taunt, Death) << "unnamed, so a second one never replaces the first";
	EXPECT_EQ(Taunt->GetOuter(), Outer);
	EXPECT_EQ(Taunt->RequestType, EAnimationRequestType::Taunt);
	EXPECT_EQ(Taunt->Index, 2);
	EXPECT_EQ(Death->RequestType, EAnimationRequestType::Death);
	EXPECT_EQ(Death->Index, -1);
}

TEST(FActionAnimInstanceTest, StartsOutsideEverySegment)
{
	const UCharacterActionAnimInstance* Instance = NewObject<UCharacterActionAnimInstance>(GetTransientPackage());
	EXPECT_EQ(Instance->CurrentActionSegment.Type, EAnimationActionSegmentType::Invalid);
	EXPECT_FLOAT_EQ(Instance->CurrentActionSegment.Duration, 1.f);
	EXPECT_EQ(Instance->CurrentActionSegment.Index, -1);
	EXPECT_FLOAT_EQ(Instance->ActionSegmentTimer, 0.f);
	EXPECT_EQ(static_cast<uint8>(EAnimationActionSegmentType::Invalid), 255) << "the stored value content compares with";
}
