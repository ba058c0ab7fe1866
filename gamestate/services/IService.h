#pragma once
// A per-frame game service: ticked once a frame, doing its work only on its own frames.

class IService {
public:
    virtual ~IService() = default;
    virtual void Update() = 0;
};
