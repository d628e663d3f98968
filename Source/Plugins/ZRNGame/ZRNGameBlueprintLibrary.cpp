/*
 * Answers game queries and forwards requests for Blueprint callers, often by resolving a context
 * object to its world or to a manager and giving a neutral result, such as null, false, 0 or -1,
 * when that is not there. Two file-level values, the developer mode and the PIE flag, persist
 * between calls and are shared by the whole process. The time-dilation and counter calls hand
 * their work to the manager or game instance found, while the tag search, event calls and
 * unbinding work directly on engine objects.
 */
#include "ZRNGameBlueprintLibrary.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "TimeDilationManagerComponent.h"
#include "UObject/Class.h"
#include "ZRNGameInstance.h"
#include "ZRNReachableManager.h"
#include "UObject/Function.h"
#include "UObject/MulticastDelegateProperty.h"
#include "UObject/UnrealType.h"

namespace
{
bool GPIEModeForTesting = false;
// Unset until the first query or an explicit set; a set made before any query means the command
// line is never read for it.
TOptional<bool> GDeveloperMode;
}

bool UZRNGameBlueprintLibrary::IsDeveloperMode()
{
	if (!GDeveloperMode.IsSet())
	{
		GDeveloperMode = FParse::Param(FCommandLine::Get(), TEXT("DeveloperMode"));
	}
	return GDeveloperMode.GetValue();
}

void UZRNGameBlueprintLibrary::SetDeveloperMode(bool bDeveloper)
{
	GDeveloperMode = bDeveloper;
}

bool UZRNGameBlueprintLibrary::IsPIEMode()
{
	return GPIEModeForTesting;
}

bool UZRNGameBlueprintLibrary::TryParseZRNCommandLineOption(const FString& Key, FString& Value)
{
	// Parsed into a local so that a failed parse leaves the caller's Value alone. The final false
	// stops a comma from ending the value: -Key=a,b gives a,b and not a.
	FString Found;
	if (Key.IsEmpty() || !FParse::Value(FCommandLine::Get(), *(TEXT("-") + Key + TEXT("=")), Found, false))
	{
		return false;
	}
	Value = Found;
	return true;
}

void UZRNGameBlueprintLibrary::SetPIEModeForTesting(bool bPIE)
{
	GPIEModeForTesting = bPIE;
}

AActor* UZRNGameBlueprintLibrary::GetReachableActorByClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, bool bIsClassOverridden, const FString& ErrorName)
{
	if (!WorldContextObject || !ActorClass.Get())
	{
		return nullptr;
	}
	// A missing registry, no entry or an entry that is not an actor all fall through to the world
	// scan.
	if (const UZRNReachableManager* Registry = UZRNReachableManager::TryGetInstance(WorldContextObject))
	{
		if (AActor* Registered = Cast<AActor>(Registry->GetReachable(ActorClass.Get())))
		{
			return Registered;
		}
	}
	// A manager placed in the map is found before its begin play registers it.
	return UGameplayStatics::GetActorOfClass(WorldContextObject, ActorClass);
}

AActor* UZRNGameBlueprintLibrary::GetFirstActorWithTag(const UObject* WorldContextObject, FName Tag)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || Tag.IsNone())
	{
		return nullptr;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (IsValid(*It) && It->ActorHasTag(Tag))
		{
			return *It;
		}
	}
	return nullptr;
}

int32 UZRNGameBlueprintLibrary::PushTimeDilation(const UObject* WorldContextObject, const FTransientTimeDilation& Dilation)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(WorldContextObject);
	return Manager != nullptr ? Manager->PushTimeDilation(Dilation) : -1;
}

bool UZRNGameBlueprintLibrary::PopTimeDilation(const UObject* WorldContextObject, int32 Id)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(WorldContextObject);
	return Manager != nullptr && Manager->PopTimeDilation(Id);
}

bool UZRNGameBlueprintLibrary::HasTimeDilation(const UObject* WorldContextObject, int32 Id)
{
	const UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(WorldContextObject);
	return Manager != nullptr && Manager->HasTimeDilation(Id);
}

bool UZRNGameBlueprintLibrary::IsPlayerActor(const AActor* Actor)
{
	// A null actor or one that is no pawn casts to null, which IsValid turns into false.
	const APawn* Pawn = Cast<APawn>(Actor);
	return IsValid(Pawn) && Pawn->IsPlayerControlled();
}

APlayerCameraManager* UZRNGameBlueprintLibrary::GetLocalCameraManager(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	// On a server the iterator also lists remote players' controllers, so the local test is
	// needed. The first local one decides, even when its camera manager is null.
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const APlayerController* Controller = It->Get();
		if (Controller != nullptr && Controller->IsLocalController())
		{
			return Controller->PlayerCameraManager;
		}
	}
	return nullptr;
}

bool UZRNGameBlueprintLibrary::CallEvent(UObject* Object, FName EventName)
{
	UFunction* Function = IsValid(Object) && !EventName.IsNone() ? Object->FindFunction(EventName) : nullptr;
	// A return value counts among NumParms too, so a function that has one is refused as well;
	// ProcessEvent below gets no parameter buffer, which such a function would need.
	if (Function == nullptr || Function->NumParms != 0)
	{
		return false;
	}
	Object->ProcessEvent(Function, nullptr);
	return true;
}

void UZRNGameBlueprintLibrary::UnbindAllEvents(UObject* Object, UObject* Owner)
{
	// Object is tested for null only, so one already marked for destruction can still be unbound.
	if (Object == nullptr || !IsValid(Owner))
	{
		return;
	}
	// Walked in place: a widget's tree unbinds every widget from the same owner, and a copy of
	// the owner's whole property list each time cost more than the unbinding.
	for (FProperty* Field : Owner->GetClass()->GetProperties())
	{
		if (const FMulticastDelegateProperty* Property = CastField<FMulticastDelegateProperty>(Field))
		{
			FMulticastScriptDelegate* Delegate = Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Owner);
			// Dead bindings go with the object's: they would never run again either way.
			Delegate->RemoveAll(Object);
		}
	}
}

int32 UZRNGameBlueprintLibrary::GetGameInstanceCounter(const UObject* WorldContextObject, FName Counter)
{
	const UZRNGameInstance* Instance = UZRNGameInstance::TryGetInstance(WorldContextObject);
	return Instance != nullptr ? Instance->GetCounter(Counter) : 0;
}

void UZRNGameBlueprintLibrary::SetGameInstanceCounter(const UObject* WorldContextObject, FName Counter, int32 Value)
{
	if (UZRNGameInstance* Instance = UZRNGameInstance::TryGetInstance(WorldContextObject))
	{
		Instance->SetCounter(Counter, Value);
	}
}

void UZRNGameBlueprintLibrary::ZRNSetWorldRenderingEnabled(const UObject* WorldContextObject, bool bEnabled)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	// The engine's game viewport shows one world; without this match a context from another world
	// would switch the drawing of the one on screen.
	if (World != nullptr && Viewport != nullptr && Viewport->GetWorld() == World)
	{
		Viewport->bDisableWorldRendering = !bEnabled;
	}
}
