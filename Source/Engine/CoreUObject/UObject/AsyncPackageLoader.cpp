// The asynchronous package loads of UObjectGlobals.h: requests wait for a later engine frame and
// complete in the core ticker, where the game thread runs.
#include "UObject/UObjectGlobals.h"

#include "Containers/Ticker.h"
#include "CoreGlobals.h"
#include "UObject/Object.h"
#include "UObject/Package.h"

namespace
{
	struct FAsyncPackageRequest
	{
		int32 Id = 0;
		FString PackageName;
		FLoadPackageAsyncDelegate Completion;
		uint64 RequestFrame = 0;
	};

	TArray<FAsyncPackageRequest>& PendingRequests()
	{
		static TArray<FAsyncPackageRequest> Requests;
		return Requests;
	}

	FTSTicker::FDelegateHandle GAsyncLoadTicker;
	int32 GNextAsyncRequestId = 1;

	// "/Game/Dir/Name" is the package of "/Game/Dir/Name.Name"; a path naming its object keeps it.
	FString MainObjectPath(const FString& PackageName)
	{
		if (PackageName.Contains(TEXT(".")))
		{
			return PackageName;
		}
		int32 Slash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), Slash);
		return PackageName + TEXT(".") + PackageName.Mid(Slash + 1);
	}

	void CompleteRequest(FAsyncPackageRequest& Request)
	{
		UObject* Loaded = StaticLoadObject(UObject::StaticClass(), nullptr, *MainObjectPath(Request.PackageName));
		UPackage* Package = Loaded != nullptr ? Loaded->GetOutermost() : nullptr;
		Request.Completion.ExecuteIfBound(FName(*Request.PackageName), Package, Package != nullptr ? EAsyncLoadingResult::Succeeded : EAsyncLoadingResult::Failed);
	}

	bool TickAsyncLoads(float DeltaTime)
	{
		TArray<FAsyncPackageRequest>& Requests = PendingRequests();
		// A completion may ask for more: those wait for the next frame.
		TArray<FAsyncPackageRequest> Due;
		for (int32 Index = 0; Index < Requests.Num();)
		{
			if (Requests[Index].RequestFrame < GFrameCounter)
			{
				Due.Add(MoveTemp(Requests[Index]));
				Requests.RemoveAt(Index);
			}
			else
			{
				++Index;
			}
		}
		for (FAsyncPackageRequest& Request : Due)
		{
			CompleteRequest(Request);
		}
		if (Requests.IsEmpty())
		{
			GAsyncLoadTicker.Reset();
			return false;
		}
		return true;
	}
}

int32 LoadPackageAsync(const FString& InName, FLoadPackageAsyncDelegate InCompletionDelegate)
{
	FAsyncPackageRequest Request;
	Request.Id = GNextAsyncRequestId++;
	Request.PackageName = InName;
	Request.Completion = MoveTemp(InCompletionDelegate);
	Request.RequestFrame = GFrameCounter;
	PendingRequests().Add(MoveTemp(Request));
	if (!GAsyncLoadTicker.IsValid())
	{
		GAsyncLoadTicker = FTSTicker::GetCoreTicker().AddTicker(TEXT("AsyncPackageLoads"), 0.f, &TickAsyncLoads);
	}
	return PendingRequests().Last().Id;
}

bool IsAsyncLoading()
{
	return !PendingRequests().IsEmpty();
}
