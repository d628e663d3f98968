// The helper library's copies made at run time: actors cloned from themselves as templates with
// their attachment trees and collision meshes, duplicated components, and widgets made inside a
// parent's tree.
#include "CorvainHelperLibrary.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/ActorComponent.h"
#include "Components/Widget.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "PolyCollisionMeshActor.h"
#include "ProceduralMeshComponent.h"
#include "UObject/ObjectDuplication.h"
#include "UObject/Package.h"

namespace CorvainHelperLibraryCloning
{
	// Detached while the clone is made, so that it takes the source's world transform: the
	// source's parent and the actors attached to it, given back by Restore.
	struct FDetachedTree
	{
		explicit FDetachedTree(AActor& InSource)
			: Source(InSource)
			, Parent(InSource.GetAttachParentActor())
		{
			Source.DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
			Source.GetAttachedActors(Children);
			for (AActor* Child : Children)
			{
				Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
			}
		}

		void Restore()
		{
			for (AActor* Child : Children)
			{
				Child->AttachToActor(&Source, FAttachmentTransformRules::KeepWorldTransform);
			}
			if (Parent != nullptr)
			{
				Source.AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform);
			}
		}

		AActor& Source;
		AActor* Parent;
		TArray<AActor*> Children;
	};

	// A collision mesh's sections are run-time data the template does not carry: each is copied
	// to the same index.
	void CopyCollisionSections(const AActor& Source, AActor& Clone)
	{
		const APolyCollisionMeshActor* From = Cast<APolyCollisionMeshActor>(&Source);
		APolyCollisionMeshActor* To = Cast<APolyCollisionMeshActor>(&Clone);
		if (From == nullptr || To == nullptr || From->ProceduralMesh == nullptr || To->ProceduralMesh == nullptr)
		{
			return;
		}
		for (int32 Index = 0; Index < From->ProceduralMesh->GetNumSections(); ++Index)
		{
			if (const FProcMeshSection* Section = From->ProceduralMesh->GetProcMeshSection(Index))
			{
				To->ProceduralMesh->SetProcMeshSection(Index, *Section);
			}
		}
	}
}

AActor* UCorvainHelperLibrary::CloneActor(AActor* SrcActor, FName NewName, bool CloneAttachedActors)
{
	using namespace CorvainHelperLibraryCloning;
	UWorld* World = IsValid(SrcActor) ? SrcActor->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Parameters;
	Parameters.Name = NewName;
	Parameters.Template = SrcActor;
	Parameters.Owner = SrcActor->GetOwner();
	Parameters.Instigator = SrcActor->GetInstigator();
	FDetachedTree Tree(*SrcActor);
	// The template's place: it stands unattached now, so its transform is its world one.
	const FTransform Where = SrcActor->GetActorTransform();
	AActor* Clone = World->SpawnActor(SrcActor->GetClass(), &Where, Parameters);
	if (Clone != nullptr)
	{
		CopyCollisionSections(*SrcActor, *Clone);
	}
	if (Clone != nullptr && CloneAttachedActors)
	{
		for (AActor* Child : Tree.Children)
		{
			if (AActor* ChildClone = CloneActor(Child, NAME_None, true))
			{
				ChildClone->AttachToActor(Clone, FAttachmentTransformRules::KeepWorldTransform);
			}
		}
	}
	Tree.Restore();
	return Clone;
}

UActorComponent* UCorvainHelperLibrary::CloneComponent(UObject* Outer, UActorComponent* SrcComponent, FName NewName)
{
	if (SrcComponent == nullptr)
	{
		return nullptr;
	}
	UActorComponent* Copy = DuplicateObject<UActorComponent>(SrcComponent, Outer != nullptr ? Outer : GetTransientPackage(), NewName, RF_AllFlags);
	if (Copy != nullptr)
	{
		Copy->RegisterComponent();
	}
	return Copy;
}

UWidget* UCorvainHelperLibrary::CreateUWidget(UUserWidget* ParentWidget, TSubclassOf<UWidget> Class)
{
	if (ParentWidget == nullptr || Class == nullptr || !Class->IsChildOf(UWidget::StaticClass()) || ParentWidget->WidgetTree == nullptr)
	{
		return nullptr;
	}
	if (!Class->IsChildOf(UUserWidget::StaticClass()))
	{
		return NewObject<UWidget>(ParentWidget->WidgetTree, Class.Get(), NAME_None, RF_Transactional);
	}
	return Cast<UUserWidget>(UUserWidget::CreateWidgetInstance(*ParentWidget->WidgetTree, TSubclassOf<UUserWidget>(Class.Get()), NAME_None));
}
