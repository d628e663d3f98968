// The helper library's object services: class names, components made from a class chosen at run
// time, whether an array is empty, and the bounds of an actor's meshes in its own frame.
#include "CorvainHelperLibrary.h"

#include "Components/ActorComponent.h"
#include "Components/MeshComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/ArrayProperty.h"
#include "UObject/Package.h"
#include "UObject/ScriptContainerHelpers.h"

// Serves callers that know their classes or array types only at run time. Unusable input is
// answered with an empty value: no name, null, an invalid box or false.
// AddInstanceComponentFromClass relies on CreateComponentFromClass to build and register the
// component before listing it on the actor.
FName UCorvainHelperLibrary::GetObjectClassName(const UObject* Object)
{
	return IsValid(Object) ? Object->GetClass()->GetFName() : NAME_None;
}

UActorComponent* UCorvainHelperLibrary::CreateComponentFromClass(TSubclassOf<UActorComponent> Class, AActor* Outer)
{
	if (Class == nullptr || !Class->IsChildOf(UActorComponent::StaticClass()))
	{
		return nullptr;
	}
	UActorComponent* Component = NewObject<UActorComponent>(Outer != nullptr ? static_cast<UObject*>(Outer) : GetTransientPackage(), Class.Get());
	Component->RegisterComponent();
	return Component;
}

UActorComponent* UCorvainHelperLibrary::AddInstanceComponentFromClass(TSubclassOf<UActorComponent> Class, AActor* TargetActor)
{
	UActorComponent* Component = CreateComponentFromClass(Class, TargetActor);
	if (Component != nullptr && TargetActor != nullptr)
	{
		TargetActor->AddInstanceComponent(Component);
	}
	return Component;
}

FBox UCorvainHelperLibrary::GetActorMeshBoundsInLocalSpace(AActor* Actor)
{
	// Starts invalid, so the first mesh box replaces it; it stays invalid when no registered mesh
	// is found.
	FBox Bounds(ForceInit);
	if (!IsValid(Actor))
	{
		return Bounds;
	}
	const FTransform WorldToActor = Actor->GetActorTransform().Inverse();
	for (const UActorComponent* Component : Actor->GetComponents())
	{
		const UMeshComponent* Mesh = Cast<UMeshComponent>(Component);
		if (Mesh != nullptr && Mesh->IsRegistered())
		{
			// Bounds are computed directly in the actor's frame. Turning a finished world box into
			// that frame would enlarge it for a rotated actor.
			Bounds += Mesh->CalcBounds(Mesh->GetComponentTransform() * WorldToActor).GetBox();
		}
	}
	return Bounds;
}

bool UCorvainHelperLibrary::GenericIsArrayEmpty(const void* TargetArray, const FArrayProperty* ArrayProperty)
{
	if (TargetArray == nullptr || ArrayProperty == nullptr)
	{
		// False here means the array could not be inspected, not that it holds elements.
		return false;
	}
	FScriptArrayHelper Helper(ArrayProperty, TargetArray);
	return Helper.Num() == 0;
}
