/*
 * Checks static helpers that build damage descriptors, read navigation flags, write log lines,
 * drive physics bodies, measure and clone actors and components, make widgets and collect content
 * classes. Tests that need no world are plain ones; the rest run on a fixture that supplies World,
 * into which they spawn their own actors. The usual course is to build a small input, call the
 * helper, then check both the result and that the source or its neighbours kept their state. State
 * shared by the whole process, such as the named message log and the project content directory, is
 * put back by the test that changes it.
 */
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainDebugLibrary.h"
#include "CorvainHelperLibrary.h"
#include "CorvainNavigationUtil.h"
#include "Engine/StaticMeshActor.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Logging/MessageLog.h"
#include "Materials/Material.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "PolyCollisionMeshActor.h"
#include "ProceduralMeshComponent.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "UObject/ArrayProperty.h"
#include "UObject/FieldIterator.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

// A melee entry holds only a damage class, a factor and an effect name, so the duration, radius
// and forces expected here cannot come from the entry itself. The name is carried over unchanged.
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

	// A default-constructed descriptor is the reference, so this half holds whatever the default
	// values are. Without a class the factor 1.5 and the name "Spark" must be dropped too, not
	// copied into an otherwise empty result.
	const FCorvainDamageDescriptor Defaults;
	const FCorvainDamageDescriptor Untyped = UCorvainHelperLibrary::MakeDamageDescriptorFromMeleeDamage(FMeleeDamage{nullptr, 1.5f, TEXT("Spark")});
	EXPECT_FLOAT_EQ(Untyped.Damage, Defaults.Damage);
	EXPECT_EQ(Untyped.SourceType, Defaults.SourceType);
	EXPECT_EQ(Untyped.DamagePfx, Defaults.DamagePfx) << "nothing of the entry without a type";
}

TEST(HelperComponentTest, PathNodeFlagsAndReplicatedClasses)
{
	FCorvainPathNode Node;
	// Two bits are set at once, so asking for RequireDrop succeeds only if the helper tests the
	// bit; comparing the whole value for equality would fail.
	Node.AreaFlags = static_cast<int32>(ECorvainNavAreaFlags::RequireJump | ECorvainNavAreaFlags::RequireDrop);
	EXPECT_TRUE(UCorvainNavigationUtil::PathNodeHasFlags(Node, ECorvainNavAreaFlags::RequireDrop));
	EXPECT_FALSE(UCorvainNavigationUtil::PathNodeHasFlags(Node, ECorvainNavAreaFlags::RequireClimb));
	EXPECT_FALSE(UCorvainNavigationUtil::PathNodeHasFlags(Node, ECorvainNavAreaFlags::Untraversable));

	EXPECT_FALSE(UCorvainHelperLibrary::IsClassReplicatedByDefault(nullptr));
	EXPECT_TRUE(UCorvainHelperLibrary::IsClassReplicatedByDefault(APlayerCharacter::StaticClass()));
	// A plain AActor does not replicate by default, which makes it the counterpart to the player
	// character; a null class counts as not replicated.
	EXPECT_FALSE(UCorvainHelperLibrary::IsClassReplicatedByDefault(AActor::StaticClass()));
}

// The message-log lines carry the text and the centre at three decimals, and only when asked.
TEST(HelperComponentTest, VisualLogLinesGoToTheNamedMessageLogOnlyWhenAsked)
{
	const FName LogName(TEXT("HelperVisLog"));
	// The log is found by name and outlives a test, so it is emptied first; otherwise older
	// messages would spoil the emptiness check and the count of two.
	FMessageLog::ClearMessages(LogName);
	const FVector Center(1.f, 2.f, 3.f);
	// The last argument is the switch to the message log. Null objects are passed on purpose: the
	// text is built from the label and the numbers alone.
	UCorvainDebugLibrary::VisLogCapsule(nullptr, Center, 44.f, 20.5f, TEXT("Here"), FRotator::ZeroRotator, FLinearColor::Red, LogName, false);
	UCorvainDebugLibrary::VisLogSkeletalMeshComponent(nullptr, nullptr, Center, TEXT("Body"), 1.f, 1.f, true, FLinearColor::Red, FLinearColor::Blue, LogName, false);
	EXPECT_TRUE(FMessageLog::GetMessages(LogName).IsEmpty());

	UCorvainDebugLibrary::VisLogCapsule(nullptr, Center, 44.f, 20.5f, TEXT("Here"), FRotator::ZeroRotator, FLinearColor::Red, LogName, true);
	UCorvainDebugLibrary::VisLogSkeletalMeshComponent(nullptr, nullptr, Center, TEXT("Body"), 1.f, 1.f, true, FLinearColor::Red, FLinearColor::Blue, LogName, true);
	const TArray<FMessageLog::FMessage> Lines = FMessageLog::GetMessages(LogName);
	// The count is asserted rather than expected because the lines below index both entries.
	ASSERT_EQ(Lines.Num(), 2);
	// The capsule is logged under the word LogCylinder, with half height before radius: 44 prints
	// as 44.000 and 20.5 as 20.500.
	EXPECT_EQ(Lines[0].Text, TEXT("LogCylinder: 'Here' - Center: (X=1.000 Y=2.000 Z=3.000) | HalfHeight: (44.000) | Radius: (20.500)"));
	EXPECT_EQ(Lines[0].Severity, EMessageSeverity::Info);
	EXPECT_EQ(Lines[1].Text, TEXT("LogSkeletalMesh: 'Body' - Center: (X=1.000 Y=2.000 Z=3.000)"));
	FMessageLog::ClearMessages(LogName);
}

namespace
{
	// Adds a builder for a skinned mesh with physics bodies to the world fixture. Only the body
	// test needs it; the others use the inherited World.
	class FHelperComponentWorldTest : public FStaticsWorldTest
	{
	protected:
		// A registered skinned mesh whose physics asset has bodies for "spine" and "head".
		USkeletalMeshComponent* AddBodiedMesh()
		{
			AActor* Holder = World->SpawnActor<AActor>();
			// The spawned actor is the outer, which gives the component an owner and through it a
			// world to register in.
			USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Holder);
			UPhysicsAsset* Asset = NewObject<UPhysicsAsset>(Mesh);
			Asset->Bodies.SetNum(2);
			// The order matters to the body test, which reads index 0 as the spine and index 1 as
			// the head.
			Asset->Bodies[0].BoneName = TEXT("spine");
			Asset->Bodies[1].BoneName = TEXT("head");
			// The asset has to be in place before registration, because the body instances are
			// made from it at that moment.
			Mesh->PhysicsAssetOverride = Asset;
			Mesh->RegisterComponent();
			return Mesh;
		}
	};
}

// A bone's body takes the weight and the simulate switch (its weight following); a bone without
// a body, a mesh without a physics asset, bodies not made yet or no mesh change nothing.
TEST_F(FHelperComponentWorldTest, TheBodyOfABoneTakesItsBlendWeightAndSimulation)
{
	USkeletalMeshComponent* Mesh = AddBodiedMesh();
	ASSERT_EQ(Mesh->Bodies.Num(), 2) << "one body instance per body of the asset";
	// The head is the second body, so a helper that ignored the bone name and wrote to the first
	// one would fail on the next two lines.
	EXPECT_TRUE(UCorvainHelperLibrary::SetBodyBlendWeight(Mesh, TEXT("head"), 0.3f));
	EXPECT_FLOAT_EQ(Mesh->Bodies[1]->PhysicsBlendWeight, 0.3f);
	EXPECT_FLOAT_EQ(Mesh->Bodies[0]->PhysicsBlendWeight, 0.f);
	// Switching simulation on raises the weight from 0 to 1, and switching it off brings it back
	// to 0, so a weight set earlier for that bone does not survive the switch.
	EXPECT_TRUE(UCorvainHelperLibrary::SetBodySimulatePhysics(Mesh, TEXT("spine"), true));
	EXPECT_TRUE(Mesh->Bodies[0]->IsInstanceSimulatingPhysics());
	EXPECT_FLOAT_EQ(Mesh->Bodies[0]->PhysicsBlendWeight, 1.f) << "simulating, wholly";
	EXPECT_FALSE(Mesh->Bodies[1]->IsInstanceSimulatingPhysics());
	EXPECT_TRUE(UCorvainHelperLibrary::SetBodySimulatePhysics(Mesh, TEXT("spine"), false));
	EXPECT_FLOAT_EQ(Mesh->Bodies[0]->PhysicsBlendWeight, 0.f);

	// Bare is registered but has no asset, while Unregistered has the asset but was never
	// registered. Each lacks exactly one thing, so each refusal has a single cause.
	USkeletalMeshComponent* Bare = NewObject<USkeletalMeshComponent>(Mesh->GetOwner());
	Bare->RegisterComponent();
	USkeletalMeshComponent* Unregistered = NewObject<USkeletalMeshComponent>(Mesh->GetOwner());
	Unregistered->PhysicsAssetOverride = Mesh->PhysicsAssetOverride;
	struct FCase
	{
		const TCHAR* What;
		USkeletalMeshComponent* Target;
		const TCHAR* Bone;
	};
	// Each row names a target for which no body can be found, for one reason per row; both helpers
	// must answer false for all of them, including the null mesh.
	const FCase Cases[] = {
		{TEXT("a bone without a body"), Mesh, TEXT("foot")},
		{TEXT("a mesh without a physics asset"), Bare, TEXT("head")},
		{TEXT("a mesh whose bodies are not made yet"), Unregistered, TEXT("head")},
		{TEXT("no mesh"), nullptr, TEXT("head")},
	};
	for (const FCase& Case : Cases)
	{
		// The weight 0.7 differs from the 0.3 set earlier, so a write that reached the head by
		// mistake shows in the check after the loop.
		EXPECT_FALSE(UCorvainHelperLibrary::SetBodyBlendWeight(Case.Target, Case.Bone, 0.7f)) << TCHAR_TO_UTF8(Case.What);
		EXPECT_FALSE(UCorvainHelperLibrary::SetBodySimulatePhysics(Case.Target, Case.Bone, true)) << TCHAR_TO_UTF8(Case.What);
	}
	EXPECT_FLOAT_EQ(Mesh->Bodies[1]->PhysicsBlendWeight, 0.3f);
	Mesh->UnregisterComponent();
	EXPECT_TRUE(Mesh->Bodies.IsEmpty()) << "the bodies go with the registration";
}

// Every slot takes the material; without a material or a mesh nothing changes.
TEST_F(FHelperComponentWorldTest, EverySlotOfAMeshTakesTheMaterial)
{
	AActor* Holder = World->SpawnActor<AActor>();
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Holder);
	UMaterialInterface* Old = NewObject<UMaterial>(Mesh);
	UMaterialInterface* New = NewObject<UMaterial>(Mesh);
	// The mesh component has no static mesh, so its three slots come from this override list. The
	// empty one in the middle shows that unfilled slots are set as well as filled ones.
	Mesh->OverrideMaterials = {Old, nullptr, Old};
	UCorvainHelperLibrary::SetAllMeshMaterials(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetMaterial(1), nullptr);
	// A null mesh has no result to check; the call only has to return.
	UCorvainHelperLibrary::SetAllMeshMaterials(nullptr, New);
	UCorvainHelperLibrary::SetAllMeshMaterials(Mesh, New);
	ASSERT_EQ(Mesh->GetNumMaterials(), 3);
	for (int32 Slot = 0; Slot < 3; ++Slot)
	{
		EXPECT_EQ(Mesh->GetMaterial(Slot), New) << Slot;
	}
}

TEST_F(FHelperComponentWorldTest, ClassNamesComponentsFromAClassAndMeshBoundsInTheActorsFrame)
{
	AActor* Holder = World->SpawnActor<AActor>();
	// The class name comes without the C++ prefix, so AActor reads "Actor".
	EXPECT_EQ(UCorvainHelperLibrary::GetObjectClassName(Holder), FName(TEXT("Actor")));
	EXPECT_EQ(UCorvainHelperLibrary::GetObjectClassName(nullptr), NAME_None);
	AActor* Dying = World->SpawnActor<AActor>();
	// An actor marked for destruction still has a valid pointer here, yet it is answered like
	// null.
	Dying->MarkPendingKill();
	EXPECT_EQ(UCorvainHelperLibrary::GetObjectClassName(Dying), NAME_None);

	EXPECT_EQ(UCorvainHelperLibrary::CreateComponentFromClass(nullptr, Holder), nullptr);
	// Both helpers create a component owned by the actor. They differ in that only
	// AddInstanceComponentFromClass enters it in the actor's list of instance components, while
	// this one registers it and leaves the list alone.
	UActorComponent* Made = UCorvainHelperLibrary::CreateComponentFromClass(USceneComponent::StaticClass(), Holder);
	ASSERT_NE(Made, nullptr);
	EXPECT_TRUE(Made->IsRegistered());
	EXPECT_EQ(Made->GetOuter(), Holder);
	EXPECT_FALSE(Holder->GetInstanceComponents().Contains(Made));
	UActorComponent* Added = UCorvainHelperLibrary::AddInstanceComponentFromClass(USceneComponent::StaticClass(), Holder);
	ASSERT_NE(Added, nullptr);
	EXPECT_TRUE(Holder->GetInstanceComponents().Contains(Added));

	// A mesh 100 ahead of the root: the same box however the actor is turned.
	USceneComponent* Root = NewObject<USceneComponent>(Holder);
	Holder->SetRootComponent(Root);
	Root->RegisterComponent();
	// The actor already has several scene components by now, but none is a mesh, so the box stays
	// invalid instead of collapsing to a point.
	EXPECT_FALSE(UCorvainHelperLibrary::GetActorMeshBoundsInLocalSpace(Holder).IsValid);
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Holder);
	Mesh->SetupAttachment(Root);
	Mesh->SetRelativeLocation(FVector(100.f, 0.f, 0.f));
	EXPECT_FALSE(UCorvainHelperLibrary::GetActorMeshBoundsInLocalSpace(Holder).IsValid) << "an unregistered mesh counts for nothing";
	Mesh->RegisterComponent();
	for (const float Yaw : {0.f, 90.f})
	{
		// At a yaw of 90 the mesh stands at (500, -100, 30) in the world, since its offset of 100
		// now points along world Y. Taken back into the actor's frame the centre is (100, 0, 0)
		// again, as at yaw 0.
		Holder->SetActorLocationAndRotation(FVector(500.f, -200.f, 30.f), FRotator(0.f, Yaw, 0.f));
		const FBox Bounds = UCorvainHelperLibrary::GetActorMeshBoundsInLocalSpace(Holder);
		ASSERT_TRUE(Bounds.IsValid) << Yaw;
		EXPECT_TRUE(Bounds.GetCenter().Equals(FVector(100.f, 0.f, 0.f), 0.01f)) << Yaw << " " << *Bounds.GetCenter().ToString();
	}
	EXPECT_FALSE(UCorvainHelperLibrary::GetActorMeshBoundsInLocalSpace(nullptr).IsValid);
}

// An attached actor with two attached children, cloned with them: the clone stands where the
// source does, unattached, named, with the source's tags and two cloned children attached to it;
// the source keeps its parent and its children.
TEST_F(FHelperComponentWorldTest, ACloneTakesTheSourcesPlaceAndTagsWithClonedChildrenWhileTheSourceKeepsItsTree)
{
	// Static mesh actors are used because they come with a root component; a plain AActor has none
	// and could be neither placed nor attached.
	const auto Spawn = [this](const FVector& Location) { return World->SpawnActor<AStaticMeshActor>(Location, FRotator::ZeroRotator); };
	AActor* Parent = Spawn(FVector::ZeroVector);
	AActor* Source = Spawn(FVector(100.f, 0.f, 0.f));
	Source->Tags.Add(TEXT("Cloned"));
	// Keeping the world transform leaves the source at (100, 0, 0), so the offsets used in the
	// checks below can be read directly from the spawn positions.
	Source->AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform);
	AActor* Left = Spawn(FVector(100.f, 50.f, 0.f));
	AActor* Right = Spawn(FVector(100.f, -50.f, 0.f));
	Left->AttachToActor(Source, FAttachmentTransformRules::KeepWorldTransform);
	Right->AttachToActor(Source, FAttachmentTransformRules::KeepWorldTransform);
	// Raising the parent after attaching makes the source's world place (100, 0, 10) differ from
	// its relative location (100, 0, 0). A clone placed by the relative value would stand at
	// height 0 and fail.
	Parent->SetActorLocation(FVector(0.f, 0.f, 10.f));

	AActor* Clone = UCorvainHelperLibrary::CloneActor(Source, TEXT("SourceClone"), true);
	ASSERT_NE(Clone, nullptr);
	EXPECT_EQ(Clone->GetFName(), FName(TEXT("SourceClone")));
	EXPECT_EQ(Clone->GetClass(), AStaticMeshActor::StaticClass());
	EXPECT_TRUE(Clone->GetActorLocation().Equals(FVector(100.f, 0.f, 10.f), 0.01f)) << *Clone->GetActorLocation().ToString();
	EXPECT_EQ(Clone->GetAttachParentActor(), nullptr);
	EXPECT_TRUE(Clone->ActorHasTag(TEXT("Cloned")));
	TArray<AActor*> CloneChildren;
	Clone->GetAttachedActors(CloneChildren);
	ASSERT_EQ(CloneChildren.Num(), 2);
	for (AActor* Child : CloneChildren)
	{
		// The cloned children must be new actors, not the source's own moved over to the clone.
		EXPECT_TRUE(Child != Left && Child != Right);
		// The absolute value accepts either child at either position, as the order of the attached
		// actors is not relied upon. The height of 10 shows that the children also stand at world
		// positions.
		EXPECT_NEAR(FMath::Abs(Child->GetActorLocation().Y), 50.f, 0.01f);
		EXPECT_NEAR(Child->GetActorLocation().Z, 10.f, 0.01f);
	}

	EXPECT_EQ(Source->GetAttachParentActor(), Parent);
	TArray<AActor*> SourceChildren;
	Source->GetAttachedActors(SourceChildren);
	EXPECT_EQ(SourceChildren.Num(), 2);
	EXPECT_TRUE(SourceChildren.Contains(Left) && SourceChildren.Contains(Right));
	// Moving the parent once more tells the trees apart: Left follows through Source to height 20,
	// while the clone stays at 10.
	Parent->SetActorLocation(FVector(0.f, 0.f, 20.f));
	EXPECT_NEAR(Left->GetActorLocation().Z, 20.f, 0.01f) << "still attached";
	EXPECT_NEAR(Clone->GetActorLocation().Z, 10.f, 0.01f) << "the clone is not";

	TArray<AActor*> Alone;
	UCorvainHelperLibrary::CloneActor(Left, NAME_None, false)->GetAttachedActors(Alone);
	EXPECT_TRUE(Alone.IsEmpty());
	EXPECT_EQ(UCorvainHelperLibrary::CloneActor(nullptr, NAME_None, true), nullptr);
	// A source marked for destruction is refused just like a null one.
	Right->MarkPendingKill();
	EXPECT_EQ(UCorvainHelperLibrary::CloneActor(Right, NAME_None, true), nullptr);
}

// A component's copy keeps its values and flags and lives in the given outer, registered, or
// without one in the transient package, where no world registers it.
TEST_F(FHelperComponentWorldTest, AClonedComponentKeepsItsValuesAndFlagsInItsOuterOrTheTransientPackage)
{
	AActor* Holder = World->SpawnActor<AActor>();
	// The flag is there to be looked for on the copy, since a newly made component would not have
	// it unless it was carried over.
	USceneComponent* Source = NewObject<USceneComponent>(Holder, NAME_None, RF_Transactional);
	Source->SetRelativeLocation(FVector(1.f, 2.f, 3.f));
	Source->RegisterComponent();
	AActor* Other = World->SpawnActor<AActor>();
	// The casts give both list entries one type. The name "Copy" can be used twice because object
	// names need to be unique only within their outer, and the two copies have different ones.
	for (UObject* Outer : {static_cast<UObject*>(Other), static_cast<UObject*>(nullptr)})
	{
		UActorComponent* Copy = UCorvainHelperLibrary::CloneComponent(Outer, Source, TEXT("Copy"));
		ASSERT_NE(Copy, nullptr);
		EXPECT_NE(Copy, Source);
		EXPECT_EQ(Copy->GetOuter(), Outer != nullptr ? Outer : GetTransientPackage());
		EXPECT_EQ(Copy->GetFName(), FName(TEXT("Copy")));
		EXPECT_TRUE(Copy->HasAnyFlags(RF_Transactional));
		EXPECT_EQ(Copy->IsRegistered(), Outer != nullptr) << "registered where there is a world";
		EXPECT_TRUE(CastChecked<USceneComponent>(Copy)->GetRelativeLocation().Equals(FVector(1.f, 2.f, 3.f)));
	}
	EXPECT_EQ(UCorvainHelperLibrary::CloneComponent(Other, nullptr, NAME_None), nullptr);
}

// A plain widget is made in the parent's tree, a user widget as a user widget of that tree;
// nothing without a parent, its tree or a widget class.
TEST_F(FHelperComponentWorldTest, WidgetsAreMadeInTheParentsTreeAndNothingWithoutOne)
{
	// A concrete subclass serves as the parent because UUserWidget itself is abstract and cannot
	// be instantiated.
	UUserWidget* Parent = CreateWidget<UUserWidget>(World, UStaticsTestUserWidget::StaticClass(), TEXT("Parent"));
	ASSERT_NE(Parent, nullptr);
	ASSERT_NE(Parent->WidgetTree, nullptr);
	UWidget* Plain = UCorvainHelperLibrary::CreateUWidget(Parent, UCanvasPanel::StaticClass());
	ASSERT_NE(Plain, nullptr);
	EXPECT_TRUE(Plain->IsA<UCanvasPanel>());
	// The outer is the tree and not the parent widget, for the plain widget here and for the user
	// widget below.
	EXPECT_EQ(Plain->GetOuter(), Parent->WidgetTree);
	EXPECT_TRUE(Plain->HasAnyFlags(RF_Transactional));
	UWidget* User = UCorvainHelperLibrary::CreateUWidget(Parent, UStaticsTestUserWidget::StaticClass());
	ASSERT_NE(User, nullptr);
	EXPECT_TRUE(User->IsA<UStaticsTestUserWidget>());
	EXPECT_EQ(User->GetOuter(), Parent->WidgetTree);
	EXPECT_EQ(UCorvainHelperLibrary::CreateUWidget(Parent, UUserWidget::StaticClass()), nullptr) << "an abstract user widget is made by no one";

	EXPECT_EQ(UCorvainHelperLibrary::CreateUWidget(nullptr, UCanvasPanel::StaticClass()), nullptr);
	EXPECT_EQ(UCorvainHelperLibrary::CreateUWidget(Parent, nullptr), nullptr);
	// The tree is taken away for one call, with the parent otherwise intact, and then put back so
	// the parent is whole again when the test ends.
	UWidgetTree* Tree = Parent->WidgetTree;
	Parent->WidgetTree = nullptr;
	EXPECT_EQ(UCorvainHelperLibrary::CreateUWidget(Parent, UCanvasPanel::StaticClass()), nullptr);
	Parent->WidgetTree = Tree;
}

// Emptiness of an array typed and by its property: one element is not empty, none is; no array
// or no property answers false.
TEST_F(FHelperComponentWorldTest, ArraysAreEmptyOnlyWithoutElementsTypedOrByTheirProperty)
{
	EXPECT_TRUE(UCorvainHelperLibrary::IsArrayEmpty(TArray<int32>()));
	// A single zero vector still counts as an element: emptiness goes by number, not by content.
	EXPECT_FALSE(UCorvainHelperLibrary::IsArrayEmpty(TArray<FVector>{FVector::ZeroVector}));
	AActor* Holder = World->SpawnActor<AActor>();
	const FArrayProperty* Tags = FindFProperty<FArrayProperty>(AActor::StaticClass(), TEXT("Tags"));
	ASSERT_NE(Tags, nullptr);
	// This is the address of the array object inside the actor, not of its elements, so it stays
	// good when the later Add allocates storage, and the same pointer then reports one element.
	const void* Array = Tags->ContainerPtrToValuePtr<void>(Holder);
	EXPECT_TRUE(UCorvainHelperLibrary::GenericIsArrayEmpty(Array, Tags));
	Holder->Tags.Add(TEXT("One"));
	EXPECT_FALSE(UCorvainHelperLibrary::GenericIsArrayEmpty(Array, Tags));
	// False therefore has two meanings, an array with elements or missing input, and a caller
	// cannot tell them apart from the answer.
	EXPECT_FALSE(UCorvainHelperLibrary::GenericIsArrayEmpty(nullptr, Tags));
	EXPECT_FALSE(UCorvainHelperLibrary::GenericIsArrayEmpty(Array, nullptr));
}

// Content classes under a content directory of the test's own: those over the base and over a
// class derived from it are listed, once however often asked, loaded when they were not; a
// skeleton class, a class of another base and a file holding an object are not.
TEST_F(FHelperComponentWorldTest, BlueprintClassesOfABaseAreTheContentClassesDerivedFromItOnceEach)
{
	// The process id keeps test runs that share the temporary directory out of each other's way.
	// The closing slash is needed because the file names are appended directly.
	const FString Dir = FString::Printf(TEXT("%s/HelperBlueprintClasses-%d/"), *FString(std::filesystem::temp_directory_path().c_str()), int32(getpid()));
	// The first two should be found: one directly over Actor, with a leading comment line to be
	// skipped, and one over a subclass in a deeper folder. The others each fail for one reason:
	// the SKEL_ prefix, a component base, and an object whose class is Actor but which is no class
	// itself.
	const TPair<const TCHAR*, const TCHAR*> Files[] = {
		{TEXT("Classes/BP_HelperCrate.asset"), TEXT("; a crate\nBegin Class Parent=/Script/Engine.Actor\nEnd Class\n")},
		{TEXT("Classes/Big/BP_HelperBigCrate.asset"), TEXT("Begin Class Parent=/Script/Engine.StaticMeshActor\nEnd Class\n")},
		{TEXT("Classes/SKEL_BP_HelperCrate.asset"), TEXT("Begin Class Parent=/Script/Engine.Actor\nEnd Class\n")},
		{TEXT("Classes/BP_HelperPart.asset"), TEXT("Begin Class Parent=/Script/Engine.ActorComponent\nEnd Class\n")},
		{TEXT("Classes/DA_HelperObject.asset"), TEXT("Begin Object Class=/Script/Engine.Actor\nEnd Object\n")},
	};
	for (const TPair<const TCHAR*, const TCHAR*>& File : Files)
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(File.Value, *(Dir + File.Key)));
	}
	FPaths::SetProjectContentDir(Dir);
	TArray<UClass*> Classes;
	UCorvainHelperLibrary::GetAllBlueprintClassesWithBaseClass(AActor::StaticClass(), Classes);
	// The repeated call uses the same array, so appending without looking for duplicates would
	// give four names. The null base after it must neither add nor clear anything.
	UCorvainHelperLibrary::GetAllBlueprintClassesWithBaseClass(AActor::StaticClass(), Classes);
	UCorvainHelperLibrary::GetAllBlueprintClassesWithBaseClass(nullptr, Classes);
	// No content folder of its own again: it follows the project's, as later tests expect.
	FPaths::SetProjectContentDir(FString());
	// The arguments allow a missing directory and remove the whole tree. Cleaning up before the
	// comparison means a failed check leaves no files behind.
	IFileManager::Get().DeleteDirectory(*Dir, false, true);

	TArray<FString> Names;
	for (const UClass* Class : Classes)
	{
		Names.Add(Class->GetName());
	}
	// Sorting makes the comparison independent of the order in which the files are found. The
	// names end in _C, which generated classes carry after the asset name.
	Names.Sort();
	EXPECT_EQ(Names, (TArray<FString>{TEXT("BP_HelperBigCrate_C"), TEXT("BP_HelperCrate_C")}));
}

// A collision mesh's sections come along, also on an attached collision mesh cloned with its
// parent.
TEST_F(FHelperComponentWorldTest, AClonedCollisionMeshHasTheSourcesSectionsAlsoWhenAttached)
{
	APolyCollisionMeshActor* Mesh = World->SpawnActor<APolyCollisionMeshActor>(FVector(0.f, 0.f, 50.f), FRotator::ZeroRotator);
	const TArray<FVector> Vertices = {FVector::ZeroVector, FVector(100.f, 0.f, 0.f), FVector(0.f, 100.f, 0.f)};
	// Only section 1 is created, so the mesh counts two sections with index 0 empty. A copy that
	// packed its sections together would have one. The empty lists are the optional normals,
	// coordinates, colours and tangents, and the final argument asks for collision.
	Mesh->ProceduralMesh->CreateMeshSection(1, Vertices, {0, 1, 2}, {}, {}, {}, {}, true);
	AActor* Holder = World->SpawnActor<AStaticMeshActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	Mesh->AttachToActor(Holder, FAttachmentTransformRules::KeepWorldTransform);

	// The first round clones the collision mesh itself, the second its parent, where the copy has
	// to be looked for among the clone's children. The first clone is unattached, so it does not
	// become a second child of Holder.
	for (AActor* Source : {static_cast<AActor*>(Mesh), Holder})
	{
		AActor* Clone = UCorvainHelperLibrary::CloneActor(Source, NAME_None, true);
		ASSERT_NE(Clone, nullptr);
		TArray<AActor*> Children;
		Clone->GetAttachedActors(Children);
		// Without children this gives null, which fails the assertion below instead of reading
		// past an empty array.
		const APolyCollisionMeshActor* Copy = Cast<APolyCollisionMeshActor>(Source == Mesh ? Clone : (Children.IsEmpty() ? nullptr : Children[0]));
		ASSERT_NE(Copy, nullptr);
		// The copy needs a component of its own; sharing the source's would satisfy all the
		// section checks that follow.
		ASSERT_NE(Copy->ProceduralMesh, Mesh->ProceduralMesh);
		ASSERT_EQ(Copy->ProceduralMesh->GetNumSections(), 2) << "the section keeps its index";
		const FProcMeshSection* Section = Copy->ProceduralMesh->GetProcMeshSection(1);
		ASSERT_NE(Section, nullptr);
		EXPECT_EQ(Section->ProcVertexBuffer.Num(), 3);
		EXPECT_EQ(Section->ProcIndexBuffer, (TArray<int32>{0, 1, 2}));
	}
	// The source was cloned while attached, so its link and its geometry are checked once more at
	// the end.
	EXPECT_EQ(Mesh->GetAttachParentActor(), Holder);
	EXPECT_EQ(Mesh->ProceduralMesh->GetProcMeshSection(1)->ProcVertexBuffer.Num(), 3);
}
