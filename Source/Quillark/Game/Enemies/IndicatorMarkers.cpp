/*
 * Builds a marker mesh component under a given parent, setting its mesh, material and collision
 * before registering it, and hands it back at zero opacity.
 */
#include "Game/Enemies/IndicatorMarkers.h"

#include "Components/StaticMeshComponent.h"

UStaticMeshComponent* IndicatorMarkers::Create(USceneComponent& Parent, UStaticMesh* Mesh, UMaterialInterface* Material, FName OpacityParameterName)
{
	UStaticMeshComponent* Component = NewObject<UStaticMeshComponent>(&Parent);
	Component->SetStaticMesh(Mesh);
	Component->SetMaterial(0, Material);
	Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Component->SetCastShadow(false);
	Component->SetReceivesDecals(false);
	Component->AttachToComponent(&Parent, FAttachmentTransformRules::KeepRelativeTransform);
	Component->RegisterComponent();
	// Acts on the materials already assigned, so it has to come after SetMaterial.
	Component->SetScalarParameterValueOnMaterials(OpacityParameterName, 0.f);
	return Component;
}
