#include "Serialization/ObjectAndNameAsStringProxyArchive.h"

#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

FObjectAndNameAsStringProxyArchive::FObjectAndNameAsStringProxyArchive(FArchive& InInnerArchive, bool bInLoadIfFindFails)
	: FArchive(InInnerArchive), InnerArchive(InInnerArchive), bLoadIfFindFails(bInLoadIfFindFails)
{
}

void FObjectAndNameAsStringProxyArchive::SyncError()
{
	if (InnerArchive.IsError())
	{
		SetError();
	}
}

void FObjectAndNameAsStringProxyArchive::Serialize(void* V, int64 Length)
{
	InnerArchive.Serialize(V, Length);
	SyncError();
}

FArchive& FObjectAndNameAsStringProxyArchive::operator<<(FName& Value)
{
	FString Text;
	if (IsSaving())
	{
		Text = Value.ToString();
	}
	InnerArchive << Text;
	SyncError();
	if (IsLoading())
	{
		Value = IsError() ? FName() : FName(*Text);
	}
	return *this;
}

FArchive& FObjectAndNameAsStringProxyArchive::operator<<(UObject*& Value)
{
	FString Path;
	if (IsSaving())
	{
		Path = Value ? Value->GetPathName() : FString();
	}
	InnerArchive << Path;
	SyncError();
	if (IsLoading())
	{
		Value = nullptr;
		if (!IsError() && !Path.IsEmpty())
		{
			Value = bLoadIfFindFails ? StaticLoadObject(nullptr, nullptr, *Path) : StaticFindObject(nullptr, nullptr, *Path);
		}
	}
	return *this;
}
