/*
 * Binds to a HUD event hub by reflection and records its events as lines of text. The console
 * variable's callback and ListenIfEnabled share one list of loggers, with at most one for a hub.
 * Switching on covers the hubs that have begun play; switching off unbinds the loggers and then
 * empties the list.
 */
#include "Game/Debug/HUDEventLogger.h"

#include "Game/Characters/CorvainCharacter.h"
#include "HAL/IConsoleManager.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectIterator.h"

DEFINE_LOG_CATEGORY_STATIC(HUD, Log, All);

namespace HUDEventLogging
{
	void OnLogEventsChanged(IConsoleVariable*)
	{
		UHUDEventLogger::ApplyConsoleVariable();
	}

	TAutoConsoleVariable<int32> CVarLogEvents(TEXT("Quillark.HUD.LogEvents"), 0,
		TEXT("1: every local player's HUD event hub logs each event it raises as \"HUD: <delegate> <values>\"."),
		FConsoleVariableDelegate::CreateStatic(&OnLogEventsChanged));

	// The loggers the console variable made, one per hub; they hold no hub alive.
	TArray<TStrongObjectPtr<UHUDEventLogger>>& GetLoggers()
	{
		// The strong pointers keep the loggers from garbage collection, since a script delegate's
		// binding does not keep its object alive.
		static TArray<TStrongObjectPtr<UHUDEventLogger>> Loggers;
		return Loggers;
	}

	void DropLoggersOfGoneHubs()
	{
		GetLoggers().RemoveAll([](const TStrongObjectPtr<UHUDEventLogger>& Logger) { return Logger->GetHub() == nullptr; });
	}
}

bool UHUDEventLogger::Listen(UPlayerHUDInfo* InHub)
{
	// Unbinding first lets a logger move to another hub, and leaves it bound to nothing when the
	// new hub is invalid.
	StopListening();
	if (!IsValid(InHub))
	{
		return false;
	}
	Hub = InHub;
	for (TFieldIterator<FMulticastDelegateProperty> It(UPlayerHUDInfo::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		// The handler is found by the delegate's own name, so logging another delegate takes a
		// UFUNCTION of that name and a matching signature; one without a handler is passed over.
		if (FindFunction(It->GetFName()) == nullptr)
		{
			continue;
		}
		FScriptDelegate Binding;
		Binding.BindUFunction(this, It->GetFName());
		It->template ContainerPtrToValuePtr<FMulticastScriptDelegate>(InHub)->AddUnique(Binding);
	}
	return true;
}

void UHUDEventLogger::StopListening()
{
	UPlayerHUDInfo* Listened = Hub.Get();
	Hub.Reset();
	if (Listened == nullptr)
	{
		return;
	}
	for (TFieldIterator<FMulticastDelegateProperty> It(UPlayerHUDInfo::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		It->template ContainerPtrToValuePtr<FMulticastScriptDelegate>(Listened)->RemoveAll(this);
	}
}

void UHUDEventLogger::ListenIfEnabled(UPlayerHUDInfo* Hub)
{
	using namespace HUDEventLogging;
	DropLoggersOfGoneHubs();
	if (CVarLogEvents.GetValueOnGameThread() == 0 || !IsValid(Hub) || Hub->HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	// Without this check a second call for the same hub would add a second logger and log its
	// events twice.
	if (GetLoggers().ContainsByPredicate([Hub](const TStrongObjectPtr<UHUDEventLogger>& Logger) { return Logger->GetHub() == Hub; }))
	{
		return;
	}
	TStrongObjectPtr<UHUDEventLogger> Logger(NewObject<UHUDEventLogger>());
	if (!Logger->Listen(Hub))
	{
		return;
	}
	GetLoggers().Add(MoveTemp(Logger));
	// A logger switched on in mid-play hears the bindings again, as a widget made late would.
	if (Hub->Target != nullptr)
	{
		Hub->AttachToTarget(Hub->Target);
	}
	Hub->RetriggerRemoteTargetEvents();
}

void UHUDEventLogger::ApplyConsoleVariable()
{
	using namespace HUDEventLogging;
	if (CVarLogEvents.GetValueOnGameThread() == 0)
	{
		for (const TStrongObjectPtr<UHUDEventLogger>& Logger : GetLoggers())
		{
			// Unbound before the list is emptied: a released logger exists until garbage
			// collection and would go on logging until then.
			Logger->StopListening();
		}
		GetLoggers().Reset();
		return;
	}
	for (TObjectIterator<UPlayerHUDInfo> It; It; ++It)
	{
		if (It->HasBegunPlay())
		{
			ListenIfEnabled(*It);
		}
	}
}

void UHUDEventLogger::Record(const TCHAR* DelegateName, const FString& Values)
{
	// The line is kept even when bWriteLog is off.
	FString& Line = Lines.Add_GetRef();
	Line = Values.IsEmpty() ? FString(DelegateName) : FString::Printf(TEXT("%s %s"), DelegateName, *Values);
	if (bWriteLog)
	{
		UE_LOG(HUD, Log, TEXT("%s"), *Line);
	}
}
