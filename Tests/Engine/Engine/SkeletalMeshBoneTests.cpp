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
