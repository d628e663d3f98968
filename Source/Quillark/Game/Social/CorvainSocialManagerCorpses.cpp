// The social manager's corpse requests: uploads of the player's deaths, other players' corpses
// for a room.
#include "Game/Social/CorvainSocialManager.h"

namespace
{
// A corpse request the online layer cannot send yet (or never sends): it fails when it starts.
template <typename TResult>
struct TUnsentCorpseTask : public TSocialTask<TResult>
{
	explicit TUnsentCorpseTask(const TCHAR* InTypeName)
		: TypeName(InTypeName)
	{
	}

	virtual FString GetTypeName() const override { return TypeName; }
	virtual bool Start() override
	{
		this->bDone = true;
		return false;
	}

	const TCHAR* TypeName;
};
}

FSocialFuture<FSocialSubmittedCorpseData> UCorvainSocialManager::SubmitCorpseData(const TArray<FSocialGhostReplay>& Replays)
{
	return QueueTask<TUnsentCorpseTask<FSocialSubmittedCorpseData>>(TEXT("SubmitCorpseData"));
}

FSocialFuture<FSocialCorpse> UCorvainSocialManager::RequestFitCorpseData(const FString& Room, const FString& Biome)
{
	return QueueTask<TUnsentCorpseTask<FSocialCorpse>>(TEXT("RequestFitCorpseData"));
}

FSocialFuture<FSocialPlayerCorpseData> UCorvainSocialManager::RequestPlayerCorpseData(const FString& PayloadId)
{
	return QueueTask<TUnsentCorpseTask<FSocialPlayerCorpseData>>(TEXT("RequestPlayerCorpseData"));
}
