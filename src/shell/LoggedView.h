#pragma once
// A view that may carry the "[View Log]" link: the shell asks the view, without knowing
// what kind of view it is, whether its log is worth linking.

class LoggedView {
public:
    virtual ~LoggedView() = default;
    virtual bool linksLog() const = 0;
};
