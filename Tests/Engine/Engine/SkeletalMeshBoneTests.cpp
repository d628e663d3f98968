#include "EngineTestWorld.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"

class FSkeletalMeshBoneTest : public FEngineWorldTest
{
protected:
	virtual void SetUp() override
	{
		FEngineWorldTest::SetUp();
		Mesh = NewObject<USkeletalMeshComponent>(SpawnTestActor(TEXT("Character")));
		Mesh->RegisterComponent();
	}

	USkeletalMeshComponent* Mesh = nullptr;
};

// The bones' world locations are kept between searches: each step changes one of the things
// they come from (the component's place or turn, a pose edited in place, another mesh of as many
// bones) and the nearest bone must follow it.
TEST_F(FSkeletalMeshBoneTest, TheClosestBoneFollowsMovesPoseEditsAndMeshSwaps)
{
	USkeletalMesh* First = NewObject<USkeletalMesh>();
	First->Bones.Add(FMeshBoneInfo{TEXT("a"), INDEX_NONE, FTransform(FVector::ZeroVector)});
	First->Bones.Add(FMeshBoneInfo{TEXT("b"), 0, FTransform(FVector(10.f, 0.f, 0.f))});
	USkeletalMesh* Second = NewObject<USkeletalMesh>();
	Second->Bones.Add(FMeshBoneInfo{TEXT("c"), INDEX_NONE, FTransform(FVector(10.f, 0.f, 0.f))});
	Second->Bones.Add(FMeshBoneInfo{TEXT("d"), 0, FTransform(FVector(-10.f, 0.f, 0.f))});
	Mesh->SetSkeletalMesh(First);
	Mesh->SetWorldLocation(FVector::ZeroVector);
	const FVector Probe(1.f, 0.f, 0.f);

	struct FStep
	{
		const TCHAR* What;
		TFunction<void()> Change;
		const TCHAR* Closest;
	};
	const FStep Steps[] = {
		{TEXT("at the origin"), [] {}, TEXT("a")},
		{TEXT("asked again"), [] {}, TEXT("a")},
		{TEXT("moved"), [this] { Mesh->SetWorldLocation(FVector(-9.f, 0.f, 0.f)); }, TEXT("b")},
		{TEXT("turned round"), [this] { Mesh->SetWorldRotation(FRotator(0.f, 180.f, 0.f)); }, TEXT("a")},
		{TEXT("turned back"), [this] { Mesh->SetWorldRotation(FRotator::ZeroRotator); }, TEXT("b")},
		{TEXT("pose edited in place"), [First] { First->Bones[1].RefPose.SetTranslation(FVector(30.f, 0.f, 0.f)); }, TEXT("a")},
		{TEXT("another mesh"), [this, Second] { Mesh->SetSkeletalMesh(Second); }, TEXT("c")},
		{TEXT("the first again"), [this, First] { Mesh->SetSkeletalMesh(First); }, TEXT("a")},
	};
	for (const FStep& Step : Steps)
	{
		Step.Change();
		FVector BoneWorld;
		EXPECT_EQ(Mesh->FindClosestBone(Probe, &BoneWorld), FName(Step.Closest)) << Step.What;
		EXPECT_TRUE(BoneWorld.Equals(Mesh->GetBoneLocation(Step.Closest), 1e-4f)) << Step.What;
	}
}

// Bone space is each bone relative to its parent: a chain of turned and moved bones must give
// back each bone's own pose, not its place in the component, and the names follow bone order.
TEST_F(FSkeletalMeshBoneTest, BoneSpaceTransformsAreRelativeToTheParentAndNamedInBoneOrder)
{
	USkeletalMesh* Chain = NewObject<USkeletalMesh>();
	Chain->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FRotator(0.f, 90.f, 0.f), FVector(0.f, 0.f, 5.f))});
	Chain->Bones.Add(FMeshBoneInfo{TEXT("spine"), 0, FTransform(FRotator(0.f, 0.f, 30.f), FVector(10.f, 0.f, 0.f))});
	Chain->Bones.Add(FMeshBoneInfo{TEXT("head"), 1, FTransform(FVector(0.f, 0.f, 20.f))});
	Chain->Bones.Add(FMeshBoneInfo{TEXT("arm"), 0, FTransform(FVector(0.f, 7.f, 0.f))});
	Mesh->SetSkeletalMesh(Chain);
	Mesh->SetWorldLocation(FVector(100.f, 0.f, 0.f));

	const TArray<FTransform>& BoneSpace = Mesh->GetBoneSpaceTransforms();
	ASSERT_EQ(BoneSpace.Num(), Chain->Bones.Num());
	for (int32 Index = 0; Index < BoneSpace.Num(); ++Index)
	{
		EXPECT_TRUE(BoneSpace[Index].Equals(Chain->Bones[Index].RefPose, 1e-4f)) << *Chain->Bones[Index].Name.ToString();
	}
	TArray<FName> Names{TEXT("stale")};
	Mesh->GetBoneNames(Names);
	EXPECT_EQ(Names, (TArray<FName>{TEXT("root"), TEXT("spine"), TEXT("head"), TEXT("arm")}));

	Mesh->SetSkeletalMesh(nullptr);
	EXPECT_EQ(Mesh->GetBoneSpaceTransforms().Num(), 0) << "no mesh, no bones";
	Mesh->GetBoneNames(Names);
	EXPECT_EQ(Names.Num(), 0);
}
