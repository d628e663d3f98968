/*
 * Puts a small COM surface over the connectivity watcher. A caller runs CoInitialize, gets the
 * process-wide manager from CoCreateInstance, then polls GetConnectivity or asks the container
 * interface for the connection point and registers a sink with Advise. Each sink becomes one
 * listener on the watcher, whose notifications are forwarded as ConnectivityChanged until
 * Unadvise. The manager is static and holds the connection point as a member, so reference counts
 * do not decide the lifetime of either.
 */
#include "NetworkListManager.h"

#include "NetworkConnectivityWatcher.h"

#include <cstring>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_NetworkListManager = {0xDCB00C01, 0x570F, 0x4A9B, {0x8D, 0x69, 0x19, 0x9F, 0xDB, 0xA5, 0x72, 0x3B}};
const IID IID_INetworkListManager = {0xDCB00000, 0x570F, 0x4A9B, {0x8D, 0x69, 0x19, 0x9F, 0xDB, 0xA5, 0x72, 0x3B}};
const IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
const IID IID_INetworkListManagerEvents = {0xDCB00001, 0x570F, 0x4A9B, {0x8D, 0x69, 0x19, 0x9F, 0xDB, 0xA5, 0x72, 0x3B}};

bool GUID::operator==(const GUID& Other) const
{
	return Data1 == Other.Data1 && Data2 == Other.Data2 && Data3 == Other.Data3 && std::memcmp(Data4, Other.Data4, sizeof(Data4)) == 0;
}

namespace
{
	// The platform counts CoInitialize per thread; everything here runs on the game thread.
	thread_local int32 GComInitCount = 0;

	class FConnectionPoint final : public IConnectionPoint
	{
	public:
		static constexpr int32 MaxSinks = 16;

		virtual HRESULT QueryInterface(REFIID Riid, void** Object) override;
		virtual ULONG AddRef() override { return ++RefCount; }
		// The count stops at 1, the object's own reference, because the point is a member of the
		// static manager and must not be deleted.
		virtual ULONG Release() override { return RefCount > 1 ? --RefCount : 1; }

		virtual HRESULT Advise(IUnknown* Sink, DWORD* Cookie) override
		{
			if (Sink == nullptr || Cookie == nullptr)
			{
				return E_POINTER;
			}
			void* Events = nullptr;
			// A successful query adds a reference, and that one is kept for the sink until
			// Unadvise, so no further AddRef follows.
			if (FAILED(Sink->QueryInterface(IID_INetworkListManagerEvents, &Events)) || Events == nullptr)
			{
				return E_NOINTERFACE;
			}
			// Checked after the query, so the reference just gained has to be given back: with 16
			// sinks registered, the seventeenth is released and refused.
			if (Sinks.Num() >= MaxSinks)
			{
				static_cast<INetworkListManagerEvents*>(Events)->Release();
				return CONNECT_E_ADVISELIMIT;
			}
			*Cookie = NextCookie++;
			INetworkListManagerEvents* Listener = static_cast<INetworkListManagerEvents*>(Events);
			// The lambda holds a bare pointer, which stays valid because Unadvise removes this
			// listener before it drops the sink's reference.
			const int32 Handle = FNetworkConnectivityWatcher::Get().AddListener([Listener](uint32 Flags) {
				Listener->ConnectivityChanged(static_cast<NLM_CONNECTIVITY>(Flags));
			});
			Sinks.Add({*Cookie, Listener, Handle});
			return S_OK;
		}

		virtual HRESULT Unadvise(DWORD Cookie) override
		{
			const int32 Index = Sinks.IndexOfByPredicate([Cookie](const FSink& Sink) { return Sink.Cookie == Cookie; });
			if (Index == INDEX_NONE)
			{
				return CONNECT_E_NOCONNECTION;
			}
			// Copied because RemoveAt would invalidate a reference into the array. The listener is
			// removed before the Release, which may destroy the sink.
			const FSink Sink = Sinks[Index];
			Sinks.RemoveAt(Index);
			FNetworkConnectivityWatcher::Get().RemoveListener(Sink.Handle);
			Sink.Events->Release();
			return S_OK;
		}

	private:
		struct FSink
		{
			DWORD Cookie;
			INetworkListManagerEvents* Events;
			int32 Handle;
		};
		TArray<FSink> Sinks;
		DWORD NextCookie = 1;
		ULONG RefCount = 1;
	};

	// The one manager of the process: a list manager and its connection-point container.
	class FNetworkListManagerObject final : public INetworkListManager, public IConnectionPointContainer
	{
	public:
		virtual HRESULT QueryInterface(REFIID Riid, void** Object) override
		{
			if (Object == nullptr)
			{
				return E_POINTER;
			}
			*Object = nullptr;
			// IUnknown is reached through INetworkListManager because both bases carry their own
			// IUnknown and a direct cast would be ambiguous; using one fixed base also gives
			// callers a single identity pointer.
			if (Riid == IID_IUnknown || Riid == IID_INetworkListManager)
			{
				*Object = static_cast<INetworkListManager*>(this);
			}
			else if (Riid == IID_IConnectionPointContainer)
			{
				*Object = static_cast<IConnectionPointContainer*>(this);
			}
			else
			{
				return E_NOINTERFACE;
			}
			AddRef();
			return S_OK;
		}
		virtual ULONG AddRef() override { return ++RefCount; }
		virtual ULONG Release() override { return RefCount > 1 ? --RefCount : 1; }

		virtual HRESULT GetConnectivity(NLM_CONNECTIVITY* Connectivity) override
		{
			if (Connectivity == nullptr)
			{
				return E_POINTER;
			}
			*Connectivity = static_cast<NLM_CONNECTIVITY>(FNetworkConnectivityWatcher::Get().GetConnectivity());
			return S_OK;
		}

		virtual HRESULT FindConnectionPoint(REFIID Riid, IConnectionPoint** Point) override
		{
			if (Point == nullptr)
			{
				return E_POINTER;
			}
			*Point = nullptr;
			if (!(Riid == IID_INetworkListManagerEvents))
			{
				return CONNECT_E_NOCONNECTION;
			}
			ConnectionPoint.AddRef();
			*Point = &ConnectionPoint;
			return S_OK;
		}

		FConnectionPoint ConnectionPoint;

	private:
		ULONG RefCount = 1;
	};

	FNetworkListManagerObject& Manager()
	{
		static FNetworkListManagerObject Object;
		return Object;
	}

	HRESULT FConnectionPoint::QueryInterface(REFIID Riid, void** Object)
	{
		if (Object == nullptr)
		{
			return E_POINTER;
		}
		*Object = nullptr;
		if (!(Riid == IID_IUnknown))
		{
			return E_NOINTERFACE;
		}
		AddRef();
		*Object = static_cast<IUnknown*>(this);
		return S_OK;
	}
}

HRESULT CoInitialize(void* Reserved)
{
	// Both results pass SUCCEEDED. A second call on a thread returns S_FALSE and raises the count
	// to 2, so two CoUninitialize calls bring it back to 0.
	return GComInitCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
	GComInitCount = FMath::Max(0, GComInitCount - 1);
}

HRESULT CoCreateInstance(REFCLSID Clsid, IUnknown* Outer, DWORD Context, REFIID Riid, void** Object)
{
	if (Object == nullptr)
	{
		return E_POINTER;
	}
	*Object = nullptr;
	if (GComInitCount == 0)
	{
		return E_FAIL;
	}
	// One shared bit with CLSCTX_ALL is enough: Context 0x1 passes, while 0x8 has no bit in common
	// with 0x17 and is refused.
	if (Outer != nullptr || !(Clsid == CLSID_NetworkListManager) || (Context & CLSCTX_ALL) == 0)
	{
		return CLASS_E_CLASSNOTAVAILABLE;
	}
	return Manager().QueryInterface(Riid, Object);
}
