// The enemy manager's biome settings: material parameters and navigation bounds.
#include "Game/Enemies/EnemyManager.h"

#include "Components/PointLightComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"

namespace EnemyManagerBiome
{
	// Matched against the tags of point light components, whereas the tower tag below is matched
	// against the tags of the volume actors themselves.
	const FName HighlightTag(TEXT("Highlight"));
	const FName TowerBoundsTag(TEXT("TTBounds"));
	const FName DamageShapeColorParameter(TEXT("BiomeEnemy_DamageShapeColor"));
	// How far above the map's lowest point the bounds volumes stand.
	constexpr float BoundsHeightAboveMap = 60000.f;

	// A parameter without an entry for Biome is skipped, not reset, so it keeps whatever value the
	// collection last held. A value set for one biome therefore carries over into the next unless
	// that biome has its own entry.
	void SetVectors(UObject* Context, UMaterialParameterCollection* Collection, const TArray<FBiomeSpecificVectorParameterValue>& Values, EBiome Biome)
	{
		for (const FBiomeSpecificVectorParameterValue& Value : Values)
		{
			if (const FLinearColor* Color = Value.ParameterValues.Find(Biome))
			{
				UKismetMaterialLibrary::SetVectorParameterValue(Context, Collection, Value.ParameterName, *Color);
			}
		}
	}

	// Moves every bounds volume of the world to Location; those for which bRegister answers true
	// define the navigable area, the others are withdrawn from it.
	void MoveBoundsVolumes(UWorld* World, const FVector& Location, TFunctionRef<bool(const ANavMeshBoundsVolume*)> bRegister)
	{
		// May be null in a world without navigation; the volumes are then still moved, and just
		// the registration is left out.
		UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
		for (TActorIterator<ANavMeshBoundsVolume> It(World); It; ++It)
		{
			ANavMeshBoundsVolume* Volume = *It;
			if (!IsValid(Volume))
			{
				continue;
			}
			// The move comes before the navigation system is told, because it takes the area from
			// the volume's bounds at the time of the call.
			Volume->SetActorLocation(Location, false, nullptr, ETeleportType::None);
			if (!Navigation)
			{
				continue;
			}
			if (bRegister(Volume))
			{
				Navigation->OnNavigationBoundsUpdated(Volume);
			}
			else
			{
				Navigation->OnNavigationBoundsRemoved(Volume);
			}
		}
	}
}

// Scalars and vectors follow the same rule: only parameters that list this biome are written.
// Without a collection nothing happens.
void AEnemyManager::SetDamageShapeMaterialBiomeParams(EBiome Biome)
{
	UMaterialParameterCollection* Collection = DamageShapeMaterialSettings.MaterialParameterCollection;
	if (!Collection)
	{
		return;
	}
	for (const FBiomeSpecificScalarParameterValue& Value : DamageShapeMaterialSettings.ScalarValues)
	{
		if (const float* Scalar = Value.ParameterValues.Find(Biome))
		{
			UKismetMaterialLibrary::SetScalarParameterValue(this, Collection, Value.ParameterName, *Scalar);
		}
	}
	EnemyManagerBiome::SetVectors(this, Collection, DamageShapeMaterialSettings.VectorValues, Biome);
}

void AEnemyManager::SetFakeEnemyLightMaterialBiomeParams(EBiome Biome)
{
	if (FakeEnemyLightSettings.MaterialParameterCollection)
	{
		EnemyManagerBiome::SetVectors(this, FakeEnemyLightSettings.MaterialParameterCollection, FakeEnemyLightSettings.VectorValues, Biome);
	}
}

// Reads the live value from this world's collection, so the answer follows the last biome applied;
// black when no collection is set. The const_cast is there because the library takes a non-const
// context object.
FLinearColor AEnemyManager::GetDamageShapeColor() const
{
	UMaterialParameterCollection* Collection = DamageShapeMaterialSettings.MaterialParameterCollection;
	return Collection ? UKismetMaterialLibrary::GetVectorParameterValue(const_cast<AEnemyManager*>(this), Collection, EnemyManagerBiome::DamageShapeColorParameter)
					  : FLinearColor::Black;
}

// Centres the volumes on the map in X and Y. For bounds from (0, 0, -2000) to (10000, 6000, 4000)
// they go to (5000, 3000, 58000). Without a valid map neither their place nor their registration
// changes.
void AEnemyManager::RepositionNavMeshBounds_StandardBiomeStart()
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (!IsValid(Map))
	{
		return;
	}
	const FBox Bounds = Map->GetMapBounds();
	const FVector Centre = Bounds.GetCenter();
	const FVector Location(Centre.X, Centre.Y, Bounds.Min.Z + EnemyManagerBiome::BoundsHeightAboveMap);
	// Tower volumes move along with the rest but are withdrawn, which undoes a registration left
	// by the tower mode.
	EnemyManagerBiome::MoveBoundsVolumes(GetWorld(), Location,
		[](const ANavMeshBoundsVolume* Volume) { return !Volume->ActorHasTag(EnemyManagerBiome::TowerBoundsTag); });
}

// Starts from where the local player stands, as if that were the first room's destination. With no
// valid local player the volumes stay as they are.
void AEnemyManager::RepositionNavMeshBounds_TTBiomeStart()
{
	const APlayerCharacter* Player = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	if (IsValid(Player))
	{
		const USceneComponent* Root = Player->GetRootComponent();
		RepositionNavMeshBounds_TTRoomChange(Root ? Root->GetComponentLocation() : FVector::ZeroVector);
	}
}

// The test is the exact opposite of the standard start's, so whichever of the two ran last decides
// which set of volumes is navigable.
void AEnemyManager::RepositionNavMeshBounds_TTRoomChange(FVector Destination)
{
	EnemyManagerBiome::MoveBoundsVolumes(GetWorld(), Destination,
		[](const ANavMeshBoundsVolume* Volume) { return Volume->ActorHasTag(EnemyManagerBiome::TowerBoundsTag); });
}

// An inactive enemy is passed over and its lights keep their state, so a toggle made meanwhile
// shows on it only once this runs again after it has left that state.
void AEnemyManager::UpdateHighlight(AEnemyBase* Enemy) const
{
	if (!IsValid(Enemy) || Enemy->GetAggressionState() == EAggressionState::EAS_Inactive)
	{
		return;
	}
	TArray<UPointLightComponent*> Lights;
	Enemy->GetComponents(Lights);
	for (UPointLightComponent* Light : Lights)
	{
		if (Light->ComponentHasTag(EnemyManagerBiome::HighlightTag))
		{
			Light->SetVisibility(bEnemyHighlightEnabled, true);
		}
	}
}

void AEnemyManager::ToggleHighlight()
{
	bEnemyHighlightEnabled = !bEnemyHighlightEnabled;
	// The flag is flipped first because UpdateHighlight reads it. The loop walks a copy, so a
	// change to the registry during it cannot invalidate the iteration.
	for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Enemies))
	{
		UpdateHighlight(Enemy);
	}
}

void AEnemyManager::UpdateNavLinkTickets(float DeltaTime)
{
	// Nothing queues requests: every enemy may use every link.
	for (const FNavLinkTicket& Request : NavLinkTicketRequests)
	{
		// The map holds one ticket per link: of two requests for link 7 in the same batch, the
		// later one replaces the earlier.
		NavLinkTickets.Add(Request.Link, Request);
	}
	NavLinkTicketRequests.Reset();
}
