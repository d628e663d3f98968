/*
 * Follows one mesh type from two bullets sharing an instanced component to that component being
 * hidden once no bullet uses it. The bullets differ in lifetime, so the first dies while the
 * second still flies.
 */
#include "BulletWorldTest.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Game/Bullets/BulletManager.h"

TEST_F(FBulletWorldTest, BulletMeshesAreInstancesOfOneComponentPerTypeParkedWhenUnused)
{
	FBulletSpawnData Data = MakeBullet(600.f);
	Data.StaticMesh = UBulletTestMesh::StaticClass();
	Data.MeshScale = FVector(2.f);
	Data.MaxLifeTime = 0.1f;
	Data.bScaleOnExpireDuration = 0.f;
	FBulletInstance* First = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	Data.MaxLifeTime = 1.f;
	FBulletInstance* Second = Fire(Data, FVector(0.f, 100.f, 0.f), FVector::ForwardVector);
	ASSERT_EQ(Manager->InstancedStaticMeshComponents.Num(), 1);
	UInstancedStaticMeshComponent* Component = Manager->InstancedStaticMeshComponents[0];
	// MeshIndex selects the component in InstancedStaticMeshComponents, not the instance within
	// it, so both bullets hold 0.
	EXPECT_EQ(First->MeshIndex, 0);
	EXPECT_EQ(Second->MeshIndex, 0);
	Step(3);
	ASSERT_EQ(Component->GetInstanceCount(), 2);
	FTransform Instance;
	// Written from the last live bullet to the first.
	Component->GetInstanceTransform(0, Instance, true);
	EXPECT_TRUE(Instance.GetLocation().Equals(Second->Position, 1e-3f));
	EXPECT_TRUE(Instance.GetScale3D().Equals(FVector(2.f)));
	EXPECT_TRUE(Component->IsVisible());
	// Thirteen steps make about 0.22 s, past the first bullet's 0.1 s and short of the second's 1
	// s.
	Step(10);
	ASSERT_FALSE(First->IsAlive());
	Component->GetInstanceTransform(1, Instance, true);
	EXPECT_TRUE(Instance.GetLocation().Equals(FVector(999999.f), 1.f)) << "the spare instance is parked, not removed";
	EXPECT_EQ(Component->GetInstanceCount(), 2);
	Manager->ExpireAllBulletsWithDamageMask(255, true);
	Step(15);
	EXPECT_FALSE(Component->IsVisible());
}
