/*
 * Publishes the environment manager through its world's reachable register: it is entered at begin
 * play, withdrawn at end play, and looked up there on request.
 */
#include "EnvironmentManager.h"

#include "PhysicsEngine/PhysicsSettings.h"

#include "ZRNReachableManager.h"

AEnvironmentManager* AEnvironmentManager::TryGetInstance(const UObject* WorldContextObject)
{
	const UZRNReachableManager* Reachables = UZRNReachableManager::TryGetInstance(WorldContextObject);
	return Reachables != nullptr ? Cast<AEnvironmentManager>(Reachables->GetReachable(AEnvironmentManager::StaticClass())) : nullptr;
}

void AEnvironmentManager::BeginPlay()
{
	Super::BeginPlay();
	if (UZRNReachableManager* Reachables = UZRNReachableManager::TryGetInstance(this))
	{
		// Keyed by the base class rather than GetClass(), so a Blueprint subclass is found under
		// the key TryGetInstance asks for; EndPlay has to use the same key.
		Reachables->Register(AEnvironmentManager::StaticClass(), this);
	}
}

void AEnvironmentManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachables = UZRNReachableManager::TryGetInstance(this))
	{
		Reachables->Unregister(AEnvironmentManager::StaticClass(), this);
	}
	Super::EndPlay(EndPlayReason);
}

FName AEnvironmentManager::GetPhysicalSurfaceNameFromType(TEnumAsByte<EPhysicalSurface> SurfaceType)
{
	return UPhysicsSettings::Get()->GetSurfaceName(SurfaceType.GetValue());
}
