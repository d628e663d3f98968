/*
 * Turns instanced components into plain lists of transforms, which a pass can draw without going
 * back to the component. Both overloads end in the one that takes an entry, and that one drops
 * entries without transforms.
 */
#include "MinimapInstancedMeshContainer.h"

#include "Components/InstancedStaticMeshComponent.h"

void FMinimapInstancedMeshContainer::Add(const UInstancedStaticMeshComponent* Component, const UTexture* Texture, const FMinimapPerIconUserData& UserData)
{
	if (Component == nullptr || Component->GetInstanceCount() == 0)
	{
		return;
	}
	FMinimapInstancedMeshEntry Entry;
	Entry.Texture = Texture;
	Entry.UserData = UserData;
	Entry.InstanceTransforms.Reserve(Component->GetInstanceCount());
	for (int32 Index = 0; Index < Component->GetInstanceCount(); ++Index)
	{
		FTransform Transform;
		// The last argument asks for world space; an instance that cannot be read is skipped.
		if (Component->GetInstanceTransform(Index, Transform, true))
		{
			Entry.InstanceTransforms.Add(Transform);
		}
	}
	Add(MoveTemp(Entry));
}

void FMinimapInstancedMeshContainer::Add(FMinimapInstancedMeshEntry Entry)
{
	if (Entry.InstanceTransforms.Num() > 0)
	{
		Entries.Add(MoveTemp(Entry));
	}
}
