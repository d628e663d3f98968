/*
 * Listens to one streaming level and passes its four events on with the level attached.
 * SetProxiedLevelStreaming moves the bindings, and the private handlers broadcast whatever level
 * is held at that moment.
 */
#include "Game/LevelGen/LevelStreamingEventProxy.h"

#include "Engine/LevelStreamingDynamic.h"

void ULevelStreamingEventProxy::SetProxiedLevelStreaming(ULevelStreaming* Level)
{
	// Unbinding has to come before the pointer changes; otherwise the old level's events would go
	// out under the new level's name. It also lets the same level be set twice without double
	// bindings.
	if (ProxiedLevelStreaming != nullptr)
	{
		ProxiedLevelStreaming->OnLevelShown.RemoveDynamic(this, &ULevelStreamingEventProxy::OnLevelShownInternal);
		ProxiedLevelStreaming->OnLevelHidden.RemoveDynamic(this, &ULevelStreamingEventProxy::OnLevelHiddenInternal);
		ProxiedLevelStreaming->OnLevelLoaded.RemoveDynamic(this, &ULevelStreamingEventProxy::OnLevelLoadedInternal);
		ProxiedLevelStreaming->OnLevelUnloaded.RemoveDynamic(this, &ULevelStreamingEventProxy::OnLevelUnloadedInternal);
	}
	ProxiedLevelStreaming = Level;
	if (Level != nullptr)
	{
		Level->OnLevelShown.AddDynamic(this, &ULevelStreamingEventProxy::OnLevelShownInternal);
		Level->OnLevelHidden.AddDynamic(this, &ULevelStreamingEventProxy::OnLevelHiddenInternal);
		Level->OnLevelLoaded.AddDynamic(this, &ULevelStreamingEventProxy::OnLevelLoadedInternal);
		Level->OnLevelUnloaded.AddDynamic(this, &ULevelStreamingEventProxy::OnLevelUnloadedInternal);
	}
}

// Null when no level is held or it is not a ULevelStreamingDynamic, so listeners must check the
// argument.
ULevelStreamingDynamic* ULevelStreamingEventProxy::GetProxiedDynamic() const
{
	return Cast<ULevelStreamingDynamic>(ProxiedLevelStreaming);
}

void ULevelStreamingEventProxy::OnLevelShownInternal()
{
	OnLevelShown.Broadcast(GetProxiedDynamic());
}

void ULevelStreamingEventProxy::OnLevelHiddenInternal()
{
	OnLevelHidden.Broadcast(GetProxiedDynamic());
}

void ULevelStreamingEventProxy::OnLevelLoadedInternal()
{
	OnLevelLoaded.Broadcast(GetProxiedDynamic());
}

void ULevelStreamingEventProxy::OnLevelUnloadedInternal()
{
	OnLevelUnloaded.Broadcast(GetProxiedDynamic());
}
