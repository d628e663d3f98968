#include "CorvainHelperLibrary.h"
#include "CorvainNavigationUtil.h"
#include "Game/Player/PlayerCharacter.h"
#include "StaticsTestTypes.h"

#include <gtest/gtest.h>

TEST(HelperComponentTest, AMeleeEntryBecomesItsTypesDescriptorScaledAsAMeleeHit)
{
	const FCorvainDamageDescriptor Descriptor = UCorvainHelperLibrary::MakeDamageDescriptorFromMeleeDamage(FMeleeDamage{UStaticsTestDamageType::StaticClass(), 1.5f, TEXT("Spark")});
	EXPECT_FLOAT_EQ(Descriptor.Damage, 30.f);
	EXPECT_FLOAT_EQ(Descriptor.DamageDuration, 2.f);
	EXPECT_FLOAT_EQ(Descriptor.RadialData.DamageRadius, 150.f);
	EXPECT_FLOAT_EQ(Descriptor.RadialData.OuterDamage, 5.f);
	EXPECT_EQ(Descriptor.SourceType, EDamageSourceType::Melee);
	EXPECT_EQ(Descriptor.DamageTarget, 0);
	EXPECT_EQ(Descriptor.DamageTypeClass.Get(), UStaticsTestDamageType::StaticClass());
	EXPECT_FLOAT_EQ(Descriptor.ExplosionData.FluidForce, 10000.f);
	EXPECT_EQ(Descriptor.DamagePfx, FName(TEXT("Spark")));

	const FCorvainDamageDescriptor Defaults;
	const FCorvainDamageDescriptor Untyped = UCorvainHelperLibrary::MakeDamageDescriptorFromMeleeDamage(FMeleeDamage{nullptr, 1.5f, TEXT("Spark")});
	EXPECT_FLOAT_EQ(Untyped.Damage, Defaults.Damage);
	EXPECT_EQ(Untyped.SourceType, Defaults.SourceType);
	EXPECT_EQ(Untyped.DamagePfx, Defaults.DamagePfx) << "nothing of the entry without a type";
}

TEST(HelperComponentTest, PathNodeFlagsAndReplicatedClasses)
{
	FCorvainPathNode Node;
	Node.AreaFlags = static_cast<int32>(ECorvainNavAreaFlags::RequireJump | ECorvainNavAreaFlags::RequireDrop);
	EXPECT_TRUE(UCorvainNavigationUtil::PathNodeHasFlags(Node, ECorvainNavAreaFlags::RequireDrop));
	EXPECT_FALSE(UCorvainNavigationUtil::PathNodeHasFlags(Node, ECorvainNavAreaFlags::RequireClimb));
	EXPECT_FALSE(UCorvainNavigationUtil::PathNodeHasFlags(Node, ECorvainNavAreaFlags::Untraversable));

	EXPECT_FALSE(UCorvainHelperLibrary::IsClassReplicatedByDefault(nullptr));
	EXPECT_TRUE(UCorvainHelperLibrary::IsClassReplicatedByDefault(APlayerCharacter::StaticClass()));
	EXPECT_FALSE(UCorvainHelperLibrary::IsClassReplicatedByDefault(AActor::StaticClass()));
}
