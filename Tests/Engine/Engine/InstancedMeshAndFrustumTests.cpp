// Hierarchical instanced meshes' cluster-tree builds and batch removal; convex volumes.
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "ConvexVolume.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

// Compares the two ways of building the tree: once for each added instance, or on request after a
// batch. The build counters show whether a call did any work.
TEST(HierarchicalInstancedMeshTest, BuildsItsTreePerChangeOrOncePerBatch)
{
	UHierarchicalInstancedStaticMeshComponent* Auto = NewObject<UHierarchicalInstancedStaticMeshComponent>(GetTransientPackage());
	Auto->AddInstance(FTransform(FVector(1.f, 0.f, 0.f)));
	Auto->AddInstance(FTransform(FVector(2.f, 0.f, 0.f)));
	EXPECT_EQ(Auto->GetNumTreeBuilds(), 2) << "each change rebuilds while the automatic rebuild is on";
	// The last AddInstance has already rebuilt the tree, so nothing is outdated and an unforced
	// call returns false.
	EXPECT_FALSE(Auto->BuildTreeIfOutdated(false, false));

	UHierarchicalInstancedStaticMeshComponent* Batched = NewObject<UHierarchicalInstancedStaticMeshComponent>(GetTransientPackage());
	Batched->bAutoRebuildTreeOnInstanceChanges = false;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Batched->AddInstance(FTransform(FVector((float)Index, 0.f, 0.f)));
	}
	EXPECT_FALSE(Batched->IsTreeFullyBuilt());
	EXPECT_TRUE(Batched->BuildTreeIfOutdated(true, false));
	EXPECT_FALSE(Batched->BuildTreeIfOutdated(true, false));
	EXPECT_TRUE(Batched->BuildTreeIfOutdated(false, true)) << "forced";
	// The first call and the forced one built; the call between them found the tree current. Only
	// the first build was asynchronous.
	EXPECT_EQ(Batched->GetNumTreeBuilds(), 2);
	EXPECT_EQ(Batched->GetNumAsyncTreeBuilds(), 1);

	// Indices name the instances before any removal; duplicates and strays are skipped.
	EXPECT_TRUE(Batched->RemoveInstances({1, 3, 3, 9}));
	// The instances stood at X = 0 to 4. Taking out 1 and 3 leaves 0, 2 and 4, so index 2 now
	// holds X = 4. Removing 1 first and then reading 3 against the shifted list would have taken
	// out 4 instead.
	ASSERT_EQ(Batched->GetInstanceCount(), 3);
	FTransform Kept;
	Batched->GetInstanceTransform(2, Kept);
	EXPECT_EQ(Kept.GetLocation().X, 4.f);
	// Three instances remain, so index 7 names none and the call reports that nothing was removed.
	EXPECT_FALSE(Batched->RemoveInstances({7}));
}

TEST(ConvexVolumeTest, BoxesAndSpheresAgainstOutwardPlanes)
{
	// The slab 0 <= X <= 100: two planes facing out.
	const FConvexVolume Slab({FPlane(FVector(-1.f, 0.f, 0.f), 0.f), FPlane(FVector(1.f, 0.f, 0.f), 100.f)});
	EXPECT_TRUE(Slab.IntersectBox(FVector(50.f, 0.f, 0.f), FVector(10.f)));
	EXPECT_TRUE(Slab.IntersectBox(FVector(-10.f, 0.f, 0.f), FVector(10.f))) << "touching counts";
	// The centre lies 11 outside the X = 0 plane and the box reaches back 10, so it misses by 1;
	// at -10 it just touches.
	EXPECT_FALSE(Slab.IntersectBox(FVector(-11.f, 0.f, 0.f), FVector(10.f)));
	EXPECT_FALSE(Slab.IntersectBox(FVector(111.f, 500.f, 0.f), FVector(10.f)));
	// The centre is 5 beyond the X = 100 plane: a radius of 6 reaches back inside, a radius of 4
	// does not.
	EXPECT_TRUE(Slab.IntersectSphere(FVector(105.f, 0.f, 0.f), 6.f));
	EXPECT_FALSE(Slab.IntersectSphere(FVector(105.f, 0.f, 0.f), 4.f));
	EXPECT_TRUE(FConvexVolume().IntersectBox(FVector(1e6f), FVector(1.f))) << "no planes: everything";
}
